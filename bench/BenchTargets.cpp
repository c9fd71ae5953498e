#include "bench/BenchTargets.h"

#include <algorithm>
#include <cstdio>

namespace {

// Prints one target line; `ok` < 0 means the run lacks the rows to judge it.
void Target(int ok, const std::string &text) {
    printf("%-5s %s\n", ok < 0 ? "SKIP" : ok ? "PASS" : "MISS", text.c_str());
}

const BenchResult *Find(const BenchResults &results, const std::string &row) {
    auto found = results.find(row);
    return found != results.end() && (found->second.seconds > 0 || found->second.overLimit > 0)
               ? &found->second
               : nullptr;
}

const BenchFile *FindFile(const std::vector<BenchFile> &files, const std::string &name) {
    for (const BenchFile &file : files) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

// `value` with `decimals` digits after the point.
std::string Fixed(double value, int decimals) {
    char text[64];
    (void)snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// This reader against the faster of the two peers that store every entry.
void AgainstPeers(const BenchResults &results, const std::string &file, double most) {
    std::string what = "at most " + Fixed(most, 1) + "x" + " the faster storing peer on " + file;
    const BenchResult *ours = Find(results, file + "/qzamqpws");
    const BenchResult *inih = Find(results, file + "/inih");
    const BenchResult *simple = Find(results, file + "/simpleini");
    if (!ours || !inih || !simple || inih->overLimit > 0 || simple->overLimit > 0) {
        Target(-1, what + " (full run only)");
        return;
    }
    if (ours->overLimit > 0) {
        Target(0, what + ": over " + Fixed(ours->overLimit, 0) + " s");
        return;
    }
    bool inihFaster = inih->seconds <= simple->seconds;
    double ratio = ours->seconds / std::min(inih->seconds, simple->seconds);
    Target(ratio <= most,
           what + ": x" + Fixed(ratio, 2) + " of " + (inihFaster ? "inih" : "simpleini"));
}

// The time per entry of this reader on `large` against `small`: at most 1.5 times as much.
void Growth(const std::vector<BenchFile> &files, const BenchResults &results,
            const std::string &small, const std::string &large) {
    std::string what = "time per entry flat, " + small + " -> " + large + " (growth <= 1.5)";
    const BenchFile *a = FindFile(files, small);
    const BenchFile *b = FindFile(files, large);
    const BenchResult *ra = a ? Find(results, small + "/qzamqpws") : nullptr;
    const BenchResult *rb = b ? Find(results, large + "/qzamqpws") : nullptr;
    if (!ra || !rb) {
        Target(-1, what + " (full run only)");
        return;
    }
    if (ra->overLimit > 0 || rb->overLimit > 0) {
        Target(0, what + ": over " + Fixed(std::max(ra->overLimit, rb->overLimit), 0) + " s");
        return;
    }
    double growth = (rb->seconds / static_cast<double>(b->entries)) /
                    (ra->seconds / static_cast<double>(a->entries));
    Target(growth <= 1.5,
           what + ": x" + Fixed(growth, 2) + " (" +
               Fixed(ra->seconds * 1e9 / static_cast<double>(a->entries), 2) + " -> " +
               Fixed(rb->seconds * 1e9 / static_cast<double>(b->entries), 2) + " ns per entry)");
}

void PeakMemory(const BenchResults &results, const std::string &file) {
    std::string what = "peak memory on " + file + " at most the leaner peer's";
    const BenchResult *mine = Find(results, file + "/qzamqpws");
    const BenchResult *inih = Find(results, file + "/inih");
    const BenchResult *simple = Find(results, file + "/simpleini");
    if (!mine || !inih || !simple || mine->peakKiB <= 0 || inih->peakKiB <= 0 ||
        simple->peakKiB <= 0) {
        Target(-1, what + " (full run only)");
        return;
    }
    long lean = std::min(inih->peakKiB, simple->peakKiB);
    Target(mine->peakKiB <= lean,
           what + ": " + Fixed(static_cast<double>(mine->peakKiB) / 1024, 1) + " MiB vs " +
               Fixed(static_cast<double>(lean) / 1024, 1) + " MiB" +
               (inih->peakKiB <= simple->peakKiB ? " (inih)" : " (simpleini)"));
}

void AgainstLimit(const BenchResults &results, const std::string &file) {
    std::string what = "within 10x of the bare read (limit) on " + file;
    const BenchResult *ours = Find(results, file + "/qzamqpws");
    const BenchResult *limit = Find(results, file + "/limit");
    if (!ours || !limit || ours->overLimit > 0 || limit->overLimit > 0) {
        Target(ours && ours->overLimit > 0 ? 0 : -1, what);
        return;
    }
    double ratio = ours->seconds / limit->seconds;
    Target(ratio <= 10, what + ": x" + Fixed(ratio, 2));
}

} // namespace

void CheckTargets(const std::vector<BenchFile> &files, const BenchResults &results) {
    printf("\nTargets\n");
    AgainstPeers(results, "typical", 1.2);
    for (const char *file :
         {"1mb", "50mb", "keys-100k", "keys-1m", "sections-100k", "sections-1m"}) {
        AgainstPeers(results, file, 1.0);
    }
    Growth(files, results, "keys-10k", "keys-1m");
    Growth(files, results, "sections-10k", "sections-1m");
    PeakMemory(results, "keys-1m");
    for (const char *shape : {"collide", "lineruns", "inturn"}) {
        Growth(files, results, std::string(shape) + "-1mb", std::string(shape) + "-50mb");
    }
    Growth(files, results, "lineparts-10k", "lineparts-1m");
    AgainstLimit(results, "1mb");
}
