#include "config/records/RecordSort.h"

#include "config/records/RecordSortCore.h"

#include <cstddef>
#include <cstring>

// The sort is the library's own rather than qsort: qsort passes its comparator nothing but the
// two records, so the default comparison could learn the record size only from process-wide
// state, and lists of different record sizes could then not be sorted on two threads at once.
namespace {

template <typename Word> void SwapWords(unsigned char *a, unsigned char *b) {
    Word word;
    memcpy(&word, a, sizeof word);
    memcpy(a, b, sizeof word);
    memcpy(b, &word, sizeof word);
}

// Records of any size, not necessarily aligned, ordered by the caller's comparator.
struct ByteRecords {
    unsigned char *first;
    uint32_t size;
    RecordComparator compare;

    unsigned char *At(size_t index) const { return first + index * size; }

    bool Less(size_t left, size_t right) const {
        return ApplyRecordComparator(compare, size, At(left), At(right)) < 0;
    }

    void Swap(size_t left, size_t right) const {
        if (left == right) {
            return;
        }
        unsigned char *a = At(left);
        unsigned char *b = At(right);
        // The reader's records are pointers: one word each.
        if (size == sizeof(uint32_t)) {
            SwapWords<uint32_t>(a, b);
            return;
        }
        if (size == sizeof(uint64_t)) {
            SwapWords<uint64_t>(a, b);
            return;
        }
        unsigned char buffer[64];
        for (uint32_t done = 0; done < size;) {
            uint32_t part = size - done < sizeof buffer ? size - done : sizeof buffer;
            memcpy(buffer, a + done, part);
            memcpy(a + done, b + done, part);
            memcpy(b + done, buffer, part);
            done += part;
        }
    }

    void Insert(size_t from, size_t to) const {
        unsigned char buffer[64];
        if (size > sizeof buffer) {
            for (size_t at = from; at > to; --at) {
                Swap(at - 1, at);
            }
            return;
        }
        memcpy(buffer, At(from), size);
        memmove(At(to + 1), At(to), (from - to) * size);
        memcpy(At(to), buffer, size);
    }
};

} // namespace

int32_t SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare) {
    if (first == nullptr || count < 2 || recordSize == 0) {
        return 0;
    }
    ByteRecords records = {static_cast<unsigned char *>(first), recordSize, compare};
    return static_cast<int32_t>(SortRecordSpan(records, static_cast<size_t>(count)));
}
