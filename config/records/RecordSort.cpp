#include "config/records/RecordSort.h"

#include <cstddef>
#include <cstring>

// The sort is the library's own rather than qsort: qsort passes its comparator nothing but the
// two records, so the default comparison could learn the record size only from process-wide
// state, and lists of different record sizes could then not be sorted on two threads at once.
//
// A pattern-defeating quicksort (after Orson Peters's pdqsort): the pivot is the median of three
// medians (Tukey's ninther) on long ranges, so that file-ordered names such as Key_1 ... Key_N that
// are not in name order still split evenly; a partition that splits off less than an eighth is
// counted as bad and followed by a few swaps that break the pattern; a range that was already
// partitioned is finished by an insertion sort that gives up after a few moves. Only after
// log2 n bad partitions on one path does heapsort take over, so that no input costs more than
// n log n comparisons.
namespace {

// Ranges up to this many records are finished by insertion sort.
constexpr size_t kShortRange = 16;

// Ranges longer than this take the ninther as pivot, shorter ones the median of three.
constexpr size_t kNintherRange = 128;

// Records an insertion sort of an already partitioned range may move before it gives up.
constexpr size_t kPartialInsertionMoves = 8;

struct Records {
    unsigned char *first;
    uint32_t size;
    RecordComparator compare;
};

unsigned char *At(const Records &records, size_t index) {
    return records.first + index * records.size;
}

int32_t Compare(const Records &records, size_t left, size_t right) {
    return ApplyRecordComparator(records.compare, records.size, At(records, left),
                                 At(records, right));
}

bool Less(const Records &records, size_t left, size_t right) {
    return Compare(records, left, right) < 0;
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
        if (Less(records, index, index - 1)) {
            return false;
        }
    }
    return true;
}

// Insertion sort that gives up once it has moved more than `moveLimit` records: true when the
// range is sorted, false when it gave up (the range then still holds the same records).
bool InsertionSort(const Records &records, size_t begin, size_t end, size_t moveLimit) {
    size_t moves = 0;
    for (size_t next = begin + 1; next < end; ++next) {
        size_t at = next;
        for (; at > begin && Less(records, at, at - 1); --at) {
            Swap(records, at - 1, at);
        }
        moves += next - at;
        if (moves > moveLimit) {
            return false;
        }
    }
    return true;
}

// Moves the record at `root` down until the heap of records [base, base + count) holds again.
void SiftDown(const Records &records, size_t base, size_t root, size_t count) {
    for (size_t child = 2 * root + 1; child < count; child = 2 * root + 1) {
        if (child + 1 < count && Less(records, base + child, base + child + 1)) {
            ++child;
        }
        if (!Less(records, base + root, base + child)) {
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

// The index of the median of three records; moves nothing.
size_t Median(const Records &records, size_t a, size_t b, size_t c) {
    if (Less(records, b, a)) {
        size_t t = a;
        a = b;
        b = t;
    }
    // Now a <= b: the median is b unless c is below it.
    if (Less(records, c, b)) {
        return Less(records, c, a) ? a : c;
    }
    return b;
}

// Puts the pivot first: the median of the first, middle and last records, or on long ranges the
// median of three such medians taken from both ends and the middle.
void ChoosePivot(const Records &records, size_t begin, size_t end) {
    size_t count = end - begin;
    size_t middle = begin + count / 2;
    size_t last = end - 1;
    size_t pivot = 0;
    if (count > kNintherRange) {
        size_t step = count / 8;
        size_t low = Median(records, begin, begin + step, begin + 2 * step);
        size_t centre = Median(records, middle - step, middle, middle + step);
        size_t high = Median(records, last - 2 * step, last - step, last);
        pivot = Median(records, low, centre, high);
    } else {
        pivot = Median(records, begin, middle, last);
    }
    Swap(records, begin, pivot);
}

struct Split {
    size_t pivot;    // the pivot's final index
    bool wasInOrder; // no record had to move: the range may already be sorted
};

// Splits [begin, end) around the pivot at begin. Both scans stop at records equal to the pivot,
// so that many equal records still split evenly, and both are bounded by the range whatever the
// comparator answers.
Split Partition(const Records &records, size_t begin, size_t end) {
    size_t low = begin;
    size_t high = end;
    bool swapped = false;
    for (;;) {
        while (++low < end && Less(records, low, begin)) {
        }
        while (--high > begin && Less(records, begin, high)) {
        }
        if (low >= high) {
            break;
        }
        Swap(records, low, high);
        swapped = true;
    }
    Swap(records, begin, high);
    return {high, !swapped};
}

// After a bad split: swaps a few records of a side at its quarter points, so that the pattern
// that fooled the pivot choice does not fool it again.
void BreakPattern(const Records &records, size_t begin, size_t end) {
    size_t count = end - begin;
    if (count < kShortRange) {
        return;
    }
    size_t quarter = count / 4;
    Swap(records, begin, begin + quarter);
    Swap(records, end - 1, end - 1 - quarter);
    if (count > kNintherRange) {
        Swap(records, begin + 1, begin + quarter + 1);
        Swap(records, begin + 2, begin + quarter + 2);
        Swap(records, end - 2, end - 2 - quarter);
        Swap(records, end - 3, end - 3 - quarter);
    }
}

// Sorts [begin, end); `badAllowed` bad splits may still happen on this path before heapsort
// takes over. Returns how many records heapsort had to order.
size_t QuickSort(const Records &records, size_t begin, size_t end, int badAllowed) {
    size_t heapSorted = 0;
    while (end - begin > kShortRange) {
        ChoosePivot(records, begin, end);
        Split split = Partition(records, begin, end);
        size_t left = split.pivot - begin;
        size_t right = end - split.pivot - 1;
        size_t eighth = (end - begin) / 8;
        if (left < eighth || right < eighth) {
            if (--badAllowed <= 0) {
                HeapSort(records, begin, end);
                return heapSorted + (end - begin);
            }
            BreakPattern(records, begin, split.pivot);
            BreakPattern(records, split.pivot + 1, end);
        } else if (split.wasInOrder &&
                   InsertionSort(records, begin, split.pivot, kPartialInsertionMoves) &&
                   InsertionSort(records, split.pivot + 1, end, kPartialInsertionMoves)) {
            return heapSorted;
        }
        // The smaller side by recursion, the larger one by the loop: the stack stays shallow.
        if (left < right) {
            heapSorted += QuickSort(records, begin, split.pivot, badAllowed);
            begin = split.pivot + 1;
        } else {
            heapSorted += QuickSort(records, split.pivot + 1, end, badAllowed);
            end = split.pivot;
        }
    }
    InsertionSort(records, begin, end, SIZE_MAX);
    return heapSorted;
}

} // namespace

int32_t SortRecords(void *first, int32_t count, uint32_t recordSize, RecordComparator compare) {
    if (first == nullptr || count < 2 || recordSize == 0) {
        return 0;
    }
    Records records = {static_cast<unsigned char *>(first), recordSize, compare};
    size_t n = static_cast<size_t>(count);
    // Files often list their names in order already: one pass tells.
    if (InOrder(records, n)) {
        return 0;
    }
    int badAllowed = 1;
    for (size_t rest = n; rest > 1; rest /= 2) {
        ++badAllowed;
    }
    return static_cast<int32_t>(QuickSort(records, 0, n, badAllowed));
}
