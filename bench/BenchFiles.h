#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One generated input file of the benchmark.
struct BenchFile {
    std::string name;     // the row's file part, e.g. "keys-100k"
    bool quick;           // part of ./dev bench --quick
    bool wine;            // also timed through the DLL under Wine
    std::string path;     // where it is written
    std::string gkeyPath; // what GKeyFile reads: the file itself, or its variant with # comments
    int64_t entries = 0;  // key lines (sections for the section rows), for time per entry
    uint64_t bytes = 0;   // size once written
    // Bytes past the first 200 of their lines: inih reads no further into a line (INI_MAX_LINE).
    uint64_t pastInihLine = 0;
};

// The files of a full run (or of a quick one), with paths under `folder`.
std::vector<BenchFile> BenchFileList(const std::string &folder, bool quickOnly);

// Writes the file afresh (the same bytes on every run) and notes its entries and size; false
// when it cannot be written. Every file has the section "Service" holding "Tags = ZentrixDebug".
// GKeyFile takes only "#" for comments: a file with ";" comment lines gets a variant beside it
// for GKeyFile, the same bytes with the ";" that starts each comment line replaced by "#" (the
// same size and lines), and gkeyPath names that variant.
bool WriteBenchFile(BenchFile &file);

// The list the Wine benchmark reads, so that it times the very same files: one line per file
// ("name entries bytes"), in `folder`/wine-files.txt. false when it cannot be written.
bool WriteWineFileList(const std::string &folder, const std::vector<BenchFile> &files);
