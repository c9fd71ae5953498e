#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

// The median of a run's figures (0 for none): what both benchmarks report of repeated rounds.
inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
