#pragma once

#include "bench/BenchFiles.h"

#include <map>
#include <string>
#include <vector>

// What one row (`<file>/<reader>`) measured.
struct BenchResult {
    double seconds = 0;     // real time per load; 0 while unknown
    double cpuSeconds = 0;  // the loading thread's CPU time, median over fresh processes
    long peakKiB = -1;      // peak RSS of a child doing one load, -1 while unknown
    double overLimit = 0;   // the time limit in seconds when one load exceeded it, else 0
    bool refused = false;   // the reader refused the file (GKeyFile on what it does not parse)
    bool truncates = false; // inih on a file that is more than 1% past its line length limit
};

using BenchResults = std::map<std::string, BenchResult>;

// Prints every target with PASS or MISS and its figure (SKIP: a quick run lacks the rows to
// judge it), then figures shown for information only.
void CheckTargets(const std::vector<BenchFile> &files, const BenchResults &results);
