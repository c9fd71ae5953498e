#pragma once

#include "bench/BenchFiles.h"

#include <map>
#include <string>
#include <vector>

// What one row (`<file>/<reader>`) measured.
struct BenchResult {
    double seconds = 0;   // real time per load; 0 while unknown
    long peakKiB = -1;    // peak RSS of a child doing one load, -1 while unknown
    double overLimit = 0; // the time limit in seconds when one load exceeded it, else 0
};

using BenchResults = std::map<std::string, BenchResult>;

// Prints every target with PASS, MISS or SKIP (the run lacks the rows to judge it).
void CheckTargets(const std::vector<BenchFile> &files, const BenchResults &results);
