#include "config/RecordSort.h"

#include <cstddef>
#include <cstring>

// An introsort: quicksort with the median of three as pivot, insertion sort for short ranges,
// and heapsort for a range once the partitions have gone too deep, so that no input costs more
// than n log n comparisons. The comparator needs no context beyond the call.
namespace {

// Ranges up to this many records are finished by insertion sort.
constexpr size_t kShortRange = 16;

struct Records {
    unsigned char *first;
    uint32_t size;
    RecordComparator compare;
};

unsigned char *At(const Records &records, size_t index) {
    return records.first + index * records.size;
}

int32_t Compare(const Records &records, size_t left, size_t right) {
    const unsigned char *a = At(records, left);
    const unsigned char *b = At(records, right);
    return records.compare != nullptr ? records.compare(a, b) : memcmp(a, b, records.size);
}

template <typename Word> void SwapWords(unsigned char *a, unsigned char *b) {
    Word word;
    memcpy(&word, a, sizeof word);
    memcpy(a, b, sizeof word);
    memcpy(b, &word, sizeof word);
}

void Swap(const Records &records, size_t left, size_t right) {
    if (left == right) {
        return;
    }
    unsigned char *a = At(records, left);
    unsigned char *b = At(records, right);
    // The reader's records are pointers: one word each.
    if (records.size == sizeof(uint32_t)) {
        SwapWords<uint32_t>(a, b);
        return;
    }
    if (records.size == sizeof(uint64_t)) {
        SwapWords<uint64_t>(a, b);
        return;
    }
    unsigned char buffer[64];
    for (uint32_t done = 0; done < records.size;) {
        uint32_t part = records.size - done < sizeof buffer ? records.size - done : sizeof buffer;
        memcpy(buffer, a + done, part);
        memcpy(a + done, b + done, part);
        memcpy(b + done, buffer, part);
        done += part;
    }
}

bool InOrder(const Records &records, size_t count) {
    for (size_t index = 1; index < count; ++index) {
        if (Compare(records, index - 1, index) > 0) {
            return false;
        }
    }
    return true;
}

void InsertionSort(const Records &records, size_t begin, size_t end) {
    for (size_t next = begin + 1; next < end; ++next) {
        for (size_t at = next; at > begin && Compare(records, at - 1, at) > 0; --at) {
            Swap(records, at - 1, at);
        }
    }
}

// Moves the record at `root` down until the heap of records [base, base + count) holds again.
void SiftDown(const Records &records, size_t base, size_t root, size_t count) {
    for (size_t child = 2 * root + 1; child < count; child = 2 * root + 1) {
        if (child + 1 < count && Compare(records, base + child, base + child + 1) < 0) {
            ++child;
        }
        if (Compare(records, base + root, base + child) >= 0) {
            return;
        }
        Swap(records, base + root, base + child);
        root = child;
    }
}

void HeapSort(const Records &records, size_t begin, size_t end) {
    size_t count = end - begin;
    for (size_t start = count / 2; start > 0; --start) {
        SiftDown(records, begin, start - 1, count);
    }
    for (size_t last = count - 1; last > 0; --last) {
        Swap(records, begin, begin + last);
        SiftDown(records, begin, 0, last);
    }
}

// Puts the median of the first, middle and last records first, as the pivot.
void MedianFirst(const Records &records, size_t begin, size_t end) {
    size_t middle = begin + (end - begin) / 2;
    size_t last = end - 1;
    if (Compare(records, middle, begin) < 0) {
        Swap(records, middle, begin);
    }
    if (Compare(records, last, middle) < 0) {
        Swap(records, last, middle);
        if (Compare(records, middle, begin) < 0) {
            Swap(records, middle, begin);
        }
    }
    Swap(records, begin, middle);
}

// Splits [begin, end) around the pivot at begin; returns the pivot's final index. Both scans
// stop at records equal to the pivot, so that many equal records still split evenly, and both
// are bounded by the range whatever the comparator answers.
size_t Partition(const Records &records, size_t begin, size_t end) {
    size_t low = begin;
    size_t high = end;
    for (;;) {
        while (++low < end && Compare(records, low, begin) < 0) {
        }
        while (--high > begin && Compare(records, begin, high) < 0) {
        }
        if (low >= high) {
            break;
        }
        Swap(records, low, high);
    }
    Swap(records, begin, high);
    return high;
}

void Introsort(const Records &records, size_t begin, size_t end, int depth) {
    while (end - begin > kShortRange) {
        if (depth == 0) {
            HeapSort(records, begin, end);
            return;
        }
        --depth;
        MedianFirst(records, begin, end);
        size_t pivot = Partition(records, begin, end);
        // The smaller side by recursion, the larger one by the loop: the stack stays shallow.
        if (pivot - begin < end - pivot) {
            Introsort(records, begin, pivot, depth);
            begin = pivot + 1;
        } else {
            Introsort(records, pivot + 1, end, depth);
            end = pivot;
        }
    }
    InsertionSort(records, begin, end);
}

} // namespace

void SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare) {
    if (first == nullptr || count < 2 || recordSize == 0) {
        return;
    }
    Records records = {static_cast<unsigned char *>(first), recordSize, compare};
    size_t n = static_cast<size_t>(count);
    // Files often list their names in order already: one pass tells.
    if (InOrder(records, n)) {
        return;
    }
    int depth = 0;
    for (size_t rest = n; rest > 1; rest /= 2) {
        depth += 2;
    }
    Introsort(records, 0, n, depth);
}
