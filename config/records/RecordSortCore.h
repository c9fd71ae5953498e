#pragma once

#include <cstddef>
#include <cstdint>

// The reader's one sort, written once over a span of records so that each caller's comparison is
// compiled into it: the sort keys compare two integers where a comparator pointer would cost a
// call per comparison. A span is a type with
//     bool Less(size_t a, size_t b) const; // record a orders before record b
//     void Swap(size_t a, size_t b) const;
//     void Insert(size_t from, size_t to) const; // record `from` to `to` < from, those between up
// SortRecordSpan(span, count) orders records [0, count) with at most on the order of n log n
// comparisons; the order of records that neither orders before the other is unspecified. It
// allocates nothing, throws nothing, and passes only indices below `count` to the span whatever
// Less answers, even when it contradicts itself. It returns how many records the last resort, a
// heapsort, had to order: 0 unless the pivot choice kept failing.
//
// A pattern-defeating quicksort (after Orson Peters's pdqsort): the pivot is the median of three,
// on long ranges the median of three such medians; a split that leaves less than an eighth on one
// side is counted as bad and followed by a few swaps that break the pattern; a split that moved
// nothing is finished by insertion sorts that give up after a few moves, so that nearly sorted
// input costs a few comparisons per record; a pivot equal to the one before its range puts all
// its equals on the left, so that many equal records cost linear time. Only after log2 n bad
// splits on one path does heapsort take over, so that no input costs more than n log n.
namespace record_sort {

// Ranges up to this many records are finished by insertion sort.
constexpr size_t kShortRange = 16;

// Ranges longer than this take the median of three medians as pivot.
constexpr size_t kNintherRange = 128;

// Records an insertion sort of an already partitioned range may move before it gives up.
constexpr size_t kPartialInsertionMoves = 8;

// Sorts [begin, end) by insertion; with a move limit, gives up once it has moved more records
// than that (false, the range then still holds the same records). Each record is compared where
// it stands until its place is found, then lifted out once while those between shift up.
template <typename Span>
bool InsertionSort(const Span &span, size_t begin, size_t end, size_t moveLimit) {
    size_t moves = 0;
    for (size_t next = begin + 1; next < end; ++next) {
        size_t at = next;
        while (at > begin && span.Less(next, at - 1)) {
            --at;
        }
        if (at != next) {
            span.Insert(next, at);
        }
        moves += next - at;
        if (moves > moveLimit) {
            return false;
        }
    }
    return true;
}

// Moves the record at `root` down until the heap of records [base, base + count) holds again.
template <typename Span> void SiftDown(const Span &span, size_t base, size_t root, size_t count) {
    for (size_t child = 2 * root + 1; child < count; child = 2 * root + 1) {
        if (child + 1 < count && span.Less(base + child, base + child + 1)) {
            ++child;
        }
        if (!span.Less(base + root, base + child)) {
            return;
        }
        span.Swap(base + root, base + child);
        root = child;
    }
}

template <typename Span> void HeapSort(const Span &span, size_t begin, size_t end) {
    size_t count = end - begin;
    for (size_t start = count / 2; start > 0; --start) {
        SiftDown(span, begin, start - 1, count);
    }
    for (size_t last = count - 1; last > 0; --last) {
        span.Swap(begin, begin + last);
        SiftDown(span, begin, 0, last);
    }
}

// Puts the records at a, b and c in order.
template <typename Span> void Sort3(const Span &span, size_t a, size_t b, size_t c) {
    if (span.Less(b, a)) {
        span.Swap(a, b);
    }
    if (span.Less(c, b)) {
        span.Swap(b, c);
        if (span.Less(b, a)) {
            span.Swap(a, b);
        }
    }
}

// Puts the pivot first: the median of the first, middle and last records, or on long ranges the
// median of the medians of three records at each end and around the middle.
template <typename Span> void ChoosePivot(const Span &span, size_t begin, size_t end) {
    size_t middle = begin + (end - begin) / 2;
    if (end - begin > kNintherRange) {
        size_t step = (end - begin) / 8;
        Sort3(span, begin, begin + step, begin + 2 * step);
        Sort3(span, middle - step, middle, middle + step);
        Sort3(span, end - 1 - 2 * step, end - 1 - step, end - 1);
        Sort3(span, begin + step, middle, end - 1 - step);
        span.Swap(begin, middle);
    } else {
        Sort3(span, middle, begin, end - 1);
    }
}

struct Split {
    size_t pivot;    // the pivot's final index
    bool wasInOrder; // no record had to move: the range may already be sorted
};

// Splits [begin, end) around the pivot at begin: the records below it to its left, the others
// to its right. Every scan is bounded by the range whatever Less answers.
template <typename Span> Split PartitionRight(const Span &span, size_t begin, size_t end) {
    size_t low = begin;
    size_t high = end;
    while (++low < end && span.Less(low, begin)) {
    }
    if (low == begin + 1) {
        while (high > low && !span.Less(--high, begin)) {
        }
    } else {
        while (--high > begin && !span.Less(high, begin)) {
        }
    }
    bool wasInOrder = low >= high;
    while (low < high) {
        span.Swap(low, high);
        while (++low < end && span.Less(low, begin)) {
        }
        while (--high > begin && !span.Less(high, begin)) {
        }
    }
    size_t pivot = low - 1;
    span.Swap(begin, pivot);
    return {pivot, wasInOrder};
}

// Splits [begin, end) around the pivot at begin with the records equal to it on its left, where
// they need no more sorting: used when the record before the range equals the pivot. Returns the
// pivot's final index.
template <typename Span> size_t PartitionLeft(const Span &span, size_t begin, size_t end) {
    size_t low = begin;
    size_t high = end;
    while (--high > begin && span.Less(begin, high)) {
    }
    if (high + 1 == end) {
        while (low < high && !span.Less(begin, ++low)) {
        }
    } else {
        while (++low < end && !span.Less(begin, low)) {
        }
    }
    while (low < high) {
        span.Swap(low, high);
        while (--high > begin && span.Less(begin, high)) {
        }
        while (++low < end && !span.Less(begin, low)) {
        }
    }
    span.Swap(begin, high);
    return high;
}

// After a bad split: swaps a few records of a side at its quarter points, so that the pattern
// that fooled the pivot choice does not fool it again.
template <typename Span> void BreakPattern(const Span &span, size_t begin, size_t end) {
    size_t count = end - begin;
    if (count < kShortRange) {
        return;
    }
    size_t quarter = count / 4;
    span.Swap(begin, begin + quarter);
    span.Swap(end - 1, end - 1 - quarter);
    if (count > kNintherRange) {
        span.Swap(begin + 1, begin + quarter + 1);
        span.Swap(begin + 2, begin + quarter + 2);
        span.Swap(end - 2, end - 2 - quarter);
        span.Swap(end - 3, end - 3 - quarter);
    }
}

// Sorts [begin, end); `badAllowed` bad splits may still happen on this path before heapsort
// takes over; `leftmost` when no record before the range belongs to the sort. Returns how many
// records heapsort had to order.
template <typename Span>
size_t QuickSort(const Span &span, size_t begin, size_t end, int badAllowed, bool leftmost) {
    size_t heapSorted = 0;
    while (end - begin > kShortRange) {
        size_t count = end - begin;
        ChoosePivot(span, begin, end);
        // The record before the range is a pivot of an enclosing split and no record of the
        // range is below it: a pivot that is not above it is equal to it, and so are its equals.
        if (!leftmost && !span.Less(begin - 1, begin)) {
            begin = PartitionLeft(span, begin, end) + 1;
            continue;
        }
        Split split = PartitionRight(span, begin, end);
        size_t left = split.pivot - begin;
        size_t right = end - split.pivot - 1;
        if (left < count / 8 || right < count / 8) {
            if (--badAllowed <= 0) {
                HeapSort(span, begin, end);
                return heapSorted + count;
            }
            BreakPattern(span, begin, split.pivot);
            BreakPattern(span, split.pivot + 1, end);
        } else if (split.wasInOrder &&
                   InsertionSort(span, begin, split.pivot, kPartialInsertionMoves) &&
                   InsertionSort(span, split.pivot + 1, end, kPartialInsertionMoves)) {
            return heapSorted;
        }
        // The smaller side by recursion, the larger one by the loop: the stack stays shallow.
        if (left < right) {
            heapSorted += QuickSort(span, begin, split.pivot, badAllowed, leftmost);
            begin = split.pivot + 1;
            leftmost = false;
        } else {
            heapSorted += QuickSort(span, split.pivot + 1, end, badAllowed, false);
            end = split.pivot;
        }
    }
    InsertionSort(span, begin, end, SIZE_MAX);
    return heapSorted;
}

} // namespace record_sort

template <typename Span> size_t SortRecordSpan(const Span &span, size_t count) {
    if (count < 2) {
        return 0;
    }
    int badAllowed = 1;
    for (size_t rest = count; rest > 1; rest /= 2) {
        ++badAllowed;
    }
    return record_sort::QuickSort(span, 0, count, badAllowed, true);
}
