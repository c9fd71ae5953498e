#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One generated input file of the benchmark.
struct BenchFile {
    std::string name;   // benchmark name prefix, e.g. "keys-100k"
    int64_t entries;    // key lines in the file, for time per entry
    bool quick;         // part of ./dev bench --quick
    std::string path;   // where it is written
    uint64_t bytes = 0; // size once written
};

// The files of a full run (or of a quick one), with paths under `folder`.
std::vector<BenchFile> BenchFileList(const std::string &folder, bool quickOnly);

// Writes the file unless it is there already (its content never changes) and notes its size;
// false when it cannot be written. Every file ends with section "Service" holding "Tags =
// ZentrixDebug".
bool EnsureBenchFile(BenchFile &file);
