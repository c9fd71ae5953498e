// ./dev bench: times this reader against inih, SimpleIni and the bare read of the file, prints
// one table with the targets, and leaves the raw results in Google Benchmark's JSON format.
//
// Peak memory is measured soundly per implementation and file: each one runs once in a child
// process of its own (this program started again with --peak-run), and its peak resident set
// comes from wait4's rusage (ru_maxrss); the same child doing nothing gives the baseline.
#include "bench/BenchFiles.h"
#include "bench/BenchRuns.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

const char *const kImplementations[] = {"qzamqpws", "inih", "simpleini", "limit"};

struct Options {
    bool quick = false;
    std::string data;
    std::string out;
    std::vector<char *> benchmarkArgs;
};

// Runs `implementation` on `path` once in a fresh process; its peak RSS in KiB, or -1.
long PeakRssKiB(const char *self, const std::string &implementation, const std::string &path) {
    pid_t child = fork();
    if (child < 0) {
        return -1;
    }
    if (child == 0) {
        execl(self, self, "--peak-run", implementation.c_str(), path.c_str(),
              static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

int PeakRun(const std::string &implementation, const std::string &path) {
    if (implementation == "none") {
        return 0;
    }
    BenchRun run = FindBenchRun(implementation);
    return run && run(path) > 0 ? 0 : 1;
}

struct Result {
    double seconds = 0; // real time per iteration
    long peakKiB = -1;
};

// Collects every run's real time while the console reporter prints as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(std::map<std::string, Result> *results) : results_(results) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.iterations > 0 && !run.error_occurred) {
                (*results_)[run.benchmark_name()].seconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

private:
    std::map<std::string, Result> *results_;
};

std::string Key(const BenchFile &file, const char *implementation) {
    return file.name + "/" + implementation;
}

std::string FormatTime(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        (void)snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    } else if (seconds < 1) {
        (void)snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else {
        (void)snprintf(text, sizeof text, "%.2f s", seconds);
    }
    return text;
}

void PrintTable(const std::vector<BenchFile> &files, const std::map<std::string, Result> &results,
                long baselineKiB) {
    printf("\n%-14s %-10s %12s %10s %10s %12s\n", "file", "impl", "time", "MB/s", "peak MiB",
           "x qzamqpws");
    for (const BenchFile &file : files) {
        auto ours = results.find(Key(file, "qzamqpws"));
        for (const char *implementation : kImplementations) {
            auto found = results.find(Key(file, implementation));
            if (found == results.end()) {
                continue;
            }
            const Result &r = found->second;
            double mbps = r.seconds > 0 ? static_cast<double>(file.bytes) / 1e6 / r.seconds : 0;
            char ratio[32] = "";
            if (ours != results.end() && ours->second.seconds > 0) {
                (void)snprintf(ratio, sizeof ratio, "%.2f", r.seconds / ours->second.seconds);
            }
            char peak[32] = "?";
            if (r.peakKiB >= 0) {
                (void)snprintf(peak, sizeof peak, "%.1f", static_cast<double>(r.peakKiB) / 1024);
            }
            printf("%-14s %-10s %12s %10.1f %10s %12s\n", file.name.c_str(), implementation,
                   FormatTime(r.seconds).c_str(), mbps, peak, ratio);
        }
    }
    printf("(time: real time per load; MB/s: file bytes / time; peak MiB: peak RSS of a child "
           "process doing one load, baseline of the idle child %.1f MiB; x qzamqpws: time / "
           "this reader's time)\n",
           static_cast<double>(baselineKiB) / 1024);
}

// Prints one target line; `ok` < 0 means the run lacks the files to judge it.
void Target(int ok, const std::string &text) {
    printf("%-5s %s\n", ok < 0 ? "SKIP" : ok ? "PASS" : "MISS", text.c_str());
}

const Result *Find(const std::map<std::string, Result> &results, const std::string &key) {
    auto found = results.find(key);
    return found != results.end() && found->second.seconds > 0 ? &found->second : nullptr;
}

void CheckGrowth(const std::map<std::string, Result> &results, const std::vector<BenchFile> &files,
                 const std::string &prefix) {
    const BenchFile *small = nullptr;
    const BenchFile *large = nullptr;
    for (const BenchFile &file : files) {
        if (file.name == prefix + "-10k") {
            small = &file;
        } else if (file.name == prefix + "-1m") {
            large = &file;
        }
    }
    const Result *a = small ? Find(results, Key(*small, "qzamqpws")) : nullptr;
    const Result *b = large ? Find(results, Key(*large, "qzamqpws")) : nullptr;
    if (!a || !b) {
        Target(-1, "linear load time, " + prefix + " 10k -> 1m (full run only)");
        return;
    }
    double growth = (b->seconds / static_cast<double>(large->entries)) /
                    (a->seconds / static_cast<double>(small->entries));
    char text[160];
    (void)snprintf(text, sizeof text,
                   "linear load time, %s 10k -> 1m: time per entry x%.2f (<= 1.5)", prefix.c_str(),
                   growth);
    Target(growth <= 1.5, text);
}

void CheckTargets(const std::vector<BenchFile> &files,
                  const std::map<std::string, Result> &results) {
    printf("\nTargets\n");
    CheckGrowth(results, files, "keys");
    CheckGrowth(results, files, "sections");
    for (const char *name : {"typical", "1mb", "50mb"}) {
        const Result *ours = Find(results, std::string(name) + "/qzamqpws");
        const Result *inih = Find(results, std::string(name) + "/inih");
        const Result *simple = Find(results, std::string(name) + "/simpleini");
        if (!ours || !inih || !simple) {
            Target(-1, std::string("as fast as the faster storing peer on ") + name +
                           " (full run only)");
            continue;
        }
        double best = std::min(inih->seconds, simple->seconds);
        char text[160];
        (void)snprintf(
            text, sizeof text, "as fast as the faster storing peer on %s: x%.2f of %s (<= 1.0)",
            name, ours->seconds / best, inih->seconds <= simple->seconds ? "inih" : "simpleini");
        Target(ours->seconds <= best, text);
    }
    const Result *ours = Find(results, "1mb/qzamqpws");
    const Result *limit = Find(results, "1mb/limit");
    if (ours && limit) {
        char text[160];
        (void)snprintf(text, sizeof text, "within 10x of the limit on 1mb: x%.2f (<= 10)",
                       ours->seconds / limit->seconds);
        Target(ours->seconds <= 10 * limit->seconds, text);
    } else {
        Target(-1, "within 10x of the limit on 1mb");
    }
    const Result *mine = Find(results, "keys-1m/qzamqpws");
    const Result *inih = Find(results, "keys-1m/inih");
    const Result *simple = Find(results, "keys-1m/simpleini");
    if (mine && inih && simple && mine->peakKiB > 0 && inih->peakKiB > 0 && simple->peakKiB > 0) {
        long lean = std::min(inih->peakKiB, simple->peakKiB);
        char text[160];
        (void)snprintf(
            text, sizeof text,
            "peak memory on keys-1m at most the leaner peer's: %.1f MiB vs %.1f MiB (%s)",
            static_cast<double>(mine->peakKiB) / 1024, static_cast<double>(lean) / 1024,
            inih->peakKiB <= simple->peakKiB ? "inih" : "simpleini");
        Target(mine->peakKiB <= lean, text);
    } else {
        Target(-1, "peak memory on keys-1m at most the leaner peer's (full run only)");
    }
}

bool ParseOptions(int argc, char **argv, Options *options) {
    options->benchmarkArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quick") {
            options->quick = true;
        } else if (arg == "--data" && i + 1 < argc) {
            options->data = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options->out = argv[++i];
        } else if (arg.rfind("--benchmark_", 0) == 0) {
            options->benchmarkArgs.push_back(argv[i]);
        } else {
            (void)fprintf(stderr,
                          "usage: %s --data DIR --out FILE.json [--quick] [--benchmark_...]\n",
                          argv[0]);
            return false;
        }
    }
    return !options->data.empty() && !options->out.empty();
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 4 && strcmp(argv[1], "--peak-run") == 0) {
        return PeakRun(argv[2], argv[3]);
    }
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.data, error);
    std::vector<BenchFile> files = BenchFileList(options.data, options.quick);
    for (BenchFile &file : files) {
        if (!EnsureBenchFile(file)) {
            (void)fprintf(stderr, "cannot write %s\n", file.path.c_str());
            return 1;
        }
    }

    std::map<std::string, Result> results;
    std::string self = std::filesystem::canonical("/proc/self/exe", error).string();
    long baseline = PeakRssKiB(self.c_str(), "none", files.front().path);
    for (const BenchFile &file : files) {
        for (const char *implementation : kImplementations) {
            results[Key(file, implementation)].peakKiB =
                PeakRssKiB(self.c_str(), implementation, file.path);
        }
    }

    for (const BenchFile &file : files) {
        for (const char *implementation : kImplementations) {
            BenchRun run = FindBenchRun(implementation);
            long peak = results[Key(file, implementation)].peakKiB;
            std::string path = file.path;
            uint64_t bytes = file.bytes;
            benchmark::RegisterBenchmark(
                Key(file, implementation).c_str(),
                [run, path, bytes, peak](benchmark::State &state) {
                    for (auto _ : state) {
                        size_t found = run(path);
                        benchmark::DoNotOptimize(found);
                        if (found == 0) {
                            state.SkipWithError("the lookup found nothing");
                            break;
                        }
                    }
                    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
                    state.counters["peak_rss_kib"] = static_cast<double>(peak);
                })
                ->Unit(benchmark::kMillisecond);
        }
    }

    std::string outArg = "--benchmark_out=" + options.out;
    std::string formatArg = "--benchmark_out_format=json";
    std::string minTimeArg =
        options.quick ? "--benchmark_min_time=0.2" : "--benchmark_min_time=0.5";
    std::vector<char *> args = options.benchmarkArgs;
    args.insert(args.begin() + 1, minTimeArg.data());
    args.push_back(outArg.data());
    args.push_back(formatArg.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    CollectingReporter reporter(&results);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    PrintTable(files, results, baseline);
    CheckTargets(files, results);
    printf("\nraw results: %s\n", options.out.c_str());
    return 0;
}
