#include "bench/BenchTargets.h"

#include "bench/CraftedKeys.h"

#include <algorithm>
#include <cstdio>

namespace {

const char *const kPeers[] = {"inih", "simpleini", "gkeyfile"};

// Prints one target line; `ok` < 0 means the run lacks the rows to judge it.
void Target(int ok, const std::string &text) {
    printf("%-5s %s\n", ok < 0 ? "SKIP" : ok ? "PASS" : "MISS", text.c_str());
}

// A row that was timed or stopped at the limit; null when it is not in this run, or the reader
// refused the file or did not read all of it.
const BenchResult *Find(const BenchResults &results, const std::string &row) {
    auto found = results.find(row);
    return found != results.end() && !found->second.refused && !found->second.truncates &&
                   (found->second.seconds > 0 || found->second.overLimit > 0)
               ? &found->second
               : nullptr;
}

// What the targets judge: the CPU time in fresh processes, or the real time where that is missing.
double Time(const BenchResult &result) {
    return result.cpuSeconds > 0 ? result.cpuSeconds : result.seconds;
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

// This reader's time on `file` divided by the fastest peer's that read it (GKeyFile may refuse
// a file; a peer stopped at the limit is slower than any timed one).
void AgainstPeers(const BenchResults &results, const std::string &file, double most) {
    std::string what = file + " / fastest peer <= " + Fixed(most, 2);
    const BenchResult *ours = Find(results, file + "/qzamqpws");
    const BenchResult *fastest = nullptr;
    const char *name = nullptr;
    for (const char *peer : kPeers) {
        const BenchResult *r = Find(results, file + "/" + peer);
        if (r && r->overLimit <= 0 && (!fastest || Time(*r) < Time(*fastest))) {
            fastest = r;
            name = peer;
        }
    }
    if (!ours || !fastest) {
        Target(-1, what + " (full run only)");
    } else if (ours->overLimit > 0) {
        Target(0, what + ": over " + Fixed(ours->overLimit, 0) + " s");
    } else {
        double ratio = Time(*ours) / Time(*fastest);
        Target(ratio <= most, what + ": " + Fixed(ratio, 2) + " (" + name + ")");
    }
}

// The time per entry of this reader on `large` divided by that on `small`; `most` < 0 shows the
// figure for information.
void Growth(const std::vector<BenchFile> &files, const BenchResults &results,
            const std::string &small, const std::string &large, double most) {
    std::string what = "time per entry " + small + " -> " + large;
    if (most > 0) {
        what += " <= " + Fixed(most, 2);
    }
    const BenchFile *a = FindFile(files, small);
    const BenchFile *b = FindFile(files, large);
    const BenchResult *ra = a ? Find(results, small + "/qzamqpws") : nullptr;
    const BenchResult *rb = b ? Find(results, large + "/qzamqpws") : nullptr;
    std::string figure;
    int ok = -1;
    if (ra && rb && (ra->overLimit > 0 || rb->overLimit > 0)) {
        figure = ": over " + Fixed(std::max(ra->overLimit, rb->overLimit), 0) + " s";
        ok = 0;
    } else if (ra && rb) {
        double perA = Time(*ra) * 1e9 / static_cast<double>(a->entries);
        double perB = Time(*rb) * 1e9 / static_cast<double>(b->entries);
        figure = ": " + Fixed(perB / perA, 2) + " (" + Fixed(perA, 1) + " -> " + Fixed(perB, 1) +
                 " ns per entry)";
        ok = perB / perA <= most;
    }
    if (most < 0) {
        if (!figure.empty()) {
            printf("info  %s%s\n", what.c_str(), figure.c_str());
        }
        return;
    }
    Target(ok, what + (figure.empty() ? " (full run only)" : figure));
}

// This reader on a crafted file divided by this reader on its control.
void AgainstControl(const BenchResults &results, const std::string &crafted,
                    const std::string &control, double most) {
    std::string what = crafted + " / " + control + " <= " + Fixed(most, 2);
    const BenchResult *p = Find(results, crafted + "/qzamqpws");
    const BenchResult *r = Find(results, control + "/qzamqpws");
    if (!p || !r) {
        Target(-1, what + " (full run only)");
    } else if (p->overLimit > 0 || r->overLimit > 0) {
        Target(0, what + ": over " + Fixed(std::max(p->overLimit, r->overLimit), 0) + " s");
    } else {
        double ratio = Time(*p) / Time(*r);
        Target(ratio <= most, what + ": " + Fixed(ratio, 2));
    }
}

// Names sharing a 40-byte prefix against random names in a file of the same size, on the
// largest pair the run has (1m; 100k in a quick run).
void PrefixAgainstRandom(const BenchResults &results, const std::string &kind, double most) {
    for (const char *size : {"1m", "100k"}) {
        std::string prefix = kind + "-prefix-" + size;
        std::string random = kind + "-random-" + size;
        if (Find(results, prefix + "/qzamqpws") && Find(results, random + "/qzamqpws")) {
            AgainstControl(results, prefix, random, most);
            return;
        }
    }
    Target(-1, kind + "-prefix / " + kind + "-random <= " + Fixed(most, 2) + " (no pair)");
}

// This reader's peak memory on `file` divided by the leanest peer's that read it.
void PeakMemory(const BenchResults &results, const std::string &file) {
    std::string what = "peak memory " + file + " / leaner peer <= 1.00";
    const BenchResult *mine = Find(results, file + "/qzamqpws");
    long lean = -1;
    const char *name = nullptr;
    for (const char *peer : kPeers) {
        const BenchResult *r = Find(results, file + "/" + peer);
        if (r && r->peakKiB > 0 && (lean < 0 || r->peakKiB < lean)) {
            lean = r->peakKiB;
            name = peer;
        }
    }
    if (!mine || mine->peakKiB <= 0 || lean <= 0) {
        Target(mine && mine->overLimit > 0 ? 0 : -1, what + (mine ? ": not measured" : ""));
        return;
    }
    double ratio = static_cast<double>(mine->peakKiB) / static_cast<double>(lean);
    Target(ratio <= 1.0, what + ": " + Fixed(ratio, 3) + " (" +
                             Fixed(static_cast<double>(mine->peakKiB) / 1024, 1) + " MiB vs " +
                             Fixed(static_cast<double>(lean) / 1024, 1) + " MiB, " + name + ")");
}

// For information: this reader against copying each line once into a heap block of its size,
// the work that any reader keeping every line does.
void AgainstCopy(const BenchResults &results, const std::string &file) {
    const BenchResult *ours = Find(results, file + "/qzamqpws");
    const BenchResult *copy = Find(results, file + "/copy");
    if (ours && copy && ours->overLimit <= 0 && copy->overLimit <= 0) {
        printf("info  %s / copy of its lines into heap blocks: %s\n", file.c_str(),
               Fixed(Time(*ours) / Time(*copy), 2).c_str());
    }
}

} // namespace

void CheckTargets(const std::vector<BenchFile> &files, const BenchResults &results) {
    printf("\nTargets\n");
    AgainstPeers(results, "typical", 1.1);
    for (const char *file :
         {"1mb", "50mb", "keys-100k", "keys-1m", "sections-100k", "sections-1m"}) {
        AgainstPeers(results, file, 0.8);
    }
    Growth(files, results, "keys-10k", "keys-1m", 1.5);
    Growth(files, results, "sections-10k", "sections-1m", 1.5);
    PrefixAgainstRandom(results, "keys", 2.0);
    PrefixAgainstRandom(results, "sections", 2.0);
    for (const CraftedPair &pair : kCraftedPairs) {
        AgainstControl(results, pair.crafted, pair.control, 2.0);
    }
    for (const BenchFile &file : files) {
        PeakMemory(results, file.name);
    }

    printf("\nFor information\n");
    for (const char *kind : {"keys-prefix", "keys-random", "sections-prefix", "sections-random"}) {
        Growth(files, results, std::string(kind) + "-10k", std::string(kind) + "-1m", -1);
    }
    for (const char *shape : {"collide", "lineruns", "inturn"}) {
        Growth(files, results, std::string(shape) + "-1mb", std::string(shape) + "-50mb", -1);
    }
    Growth(files, results, "lineparts-10k", "lineparts-1m", -1);
    for (const char *file : {"typical", "1mb", "50mb"}) {
        AgainstCopy(results, file);
    }
}
