// ./dev bench: times this reader against inih, SimpleIni, GKeyFile and the floor of copying the
// file's lines once into heap blocks, prints
// one table of rows named <file>/<reader> and the targets, and leaves the raw results in Google
// Benchmark's JSON format. The files are written once per run into the folder given, with a list
// of those the Wine benchmark times as well, so that both time the very same bytes.
//
// Peak memory is measured soundly per reader and file: each one runs once in a child process of
// its own (this program started again with --peak-run), which reports its resident high-water
// mark after the load; the same child doing nothing gives the baseline. That child also
// bounds the time: a load that takes longer than the limit is stopped and its row reported as
// over the limit instead of being timed, so that a superlinear load cannot hang the run.
#include "bench/BenchFiles.h"
#include "bench/BenchRuns.h"
#include "bench/BenchStats.h"
#include "bench/BenchTargets.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

const char *const kReaders[] = {"qzamqpws", "inih", "simpleini", "gkeyfile", "copy"};

// The file that `reader` reads: GKeyFile reads the variant with "#" comments where there is one.
const std::string &ReaderPath(const BenchFile &file, const std::string &reader) {
    return reader == "gkeyfile" ? file.gkeyPath : file.path;
}

// The exit status of a child whose reader refused the file (or whose lookup found nothing).
constexpr int kRefusedStatus = 3;

struct Options {
    bool quick = false;
    std::string files;
    std::string out;
    std::vector<char *> benchmarkArgs;
};

struct ChildRun {
    long peakKiB = -1;
    double cpuSeconds = 0; // the loading thread's CPU time
    double seconds = 0;
    bool overLimit = false;
    bool refused = false;
};

// Fresh processes whose load's CPU time makes a row's figure (their median): 24 for a file up to
// 2 MiB, whose load is short beside a process's start, 5 beyond; half as many in a quick run.
int FreshRuns(const BenchFile &file, bool quick) {
    int runs = file.bytes > (2u << 20) ? 5 : 24;
    return quick ? (runs + 1) / 2 : runs;
}

double ThreadSeconds() {
    timespec now = {};
    (void)clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The resident high-water mark of this process in KiB, from /proc/self/status, or -1. (The
// rusage of a child would count the parent's pages it was forked with.)
long PeakResidentKiB() {
    FILE *in = fopen("/proc/self/status", "r");
    if (!in) {
        return -1;
    }
    char line[256];
    long peak = -1;
    while (fgets(line, sizeof line, in)) {
        if (strncmp(line, "VmHWM:", 6) == 0) {
            peak = strtol(line + 6, nullptr, 10);
        }
    }
    (void)fclose(in);
    return peak;
}

// Runs `reader` on `path` once in a fresh process, stopped after `limit` seconds; the child
// reports its peak on a pipe.
ChildRun RunChild(const char *self, const std::string &reader, const std::string &path,
                  double limit) {
    ChildRun run;
    int report[2];
    if (pipe(report) != 0) {
        return run;
    }
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child < 0) {
        (void)close(report[0]);
        (void)close(report[1]);
        return run;
    }
    if (child == 0) {
        (void)dup2(report[1], STDOUT_FILENO);
        (void)close(report[0]);
        (void)close(report[1]);
        execl(self, self, "--peak-run", reader.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    (void)close(report[1]);
    int status = 0;
    for (;;) {
        pid_t done = waitpid(child, &status, WNOHANG);
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (done != 0) {
            break;
        }
        if (run.seconds > limit) {
            (void)kill(child, SIGKILL);
            (void)waitpid(child, &status, 0);
            run.overLimit = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char text[64] = {};
    ssize_t got = read(report[0], text, sizeof text - 1);
    (void)close(report[0]);
    if (!run.overLimit && got > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        char *end = nullptr;
        run.peakKiB = strtol(text, &end, 10);
        run.cpuSeconds = strtod(end, nullptr);
    }
    run.refused = !run.overLimit && WIFEXITED(status) && WEXITSTATUS(status) == kRefusedStatus;
    return run;
}

int PeakRun(const std::string &reader, const std::string &path) {
    BenchRun run = reader == "none" ? nullptr : FindBenchRun(reader);
    if (reader != "none" && !run) {
        return 1;
    }
    double start = ThreadSeconds();
    if (run && run(path) == 0) {
        return kRefusedStatus;
    }
    double cpu = ThreadSeconds() - start;
    printf("%ld %.9f\n", PeakResidentKiB(), cpu);
    return fflush(stdout) == 0 ? 0 : 1;
}

// Collects every run's real time while the console reporter prints as usual (in colour only on
// a terminal).
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(BenchResults *results)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), results_(results) {
    }
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.iterations > 0 && !run.error_occurred) {
                // The name as registered, without what the library may append to it.
                (*results_)[run.run_name.function_name].seconds =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            }
        }
    }

private:
    BenchResults *results_;
};

std::string Row(const BenchFile &file, const char *reader) {
    return file.name + "/" + reader;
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

void PrintTable(const std::vector<BenchFile> &files, const BenchResults &results,
                long baselineKiB) {
    printf("\n%-32s %12s %12s %9s %10s %10s %11s\n", "file/reader", "time", "cpu fresh", "MB/s",
           "ns/entry", "peak MiB", "x qzamqpws");
    for (const BenchFile &file : files) {
        auto ours = results.find(Row(file, "qzamqpws"));
        for (const char *reader : kReaders) {
            auto found = results.find(Row(file, reader));
            if (found == results.end()) {
                continue;
            }
            const BenchResult &r = found->second;
            char peak[32] = "?";
            if (r.peakKiB >= 0) {
                (void)snprintf(peak, sizeof peak, "%.1f", static_cast<double>(r.peakKiB) / 1024);
            }
            if (r.overLimit > 0) {
                char over[32];
                (void)snprintf(over, sizeof over, "over %.0f s", r.overLimit);
                printf("%-32s %12s %12s %9s %10s %10s %11s\n", Row(file, reader).c_str(), over, "-",
                       "-", "-", "-", "-");
                continue;
            }
            if (r.refused) {
                printf("%-32s %12s\n", Row(file, reader).c_str(),
                       strcmp(reader, "gkeyfile") == 0 ? "refuses" : "failed");
                continue;
            }
            if (r.seconds <= 0) {
                printf("%-32s %12s\n", Row(file, reader).c_str(), "not timed");
                continue;
            }
            double mbps = r.seconds > 0 ? static_cast<double>(file.bytes) / 1e6 / r.seconds : 0;
            double perEntry =
                file.entries > 0 ? r.seconds * 1e9 / static_cast<double>(file.entries) : 0;
            char ratio[32] = "";
            if (ours != results.end() && ours->second.cpuSeconds > 0 && r.cpuSeconds > 0) {
                (void)snprintf(ratio, sizeof ratio, "%.2f", r.cpuSeconds / ours->second.cpuSeconds);
            }
            std::string name = Row(file, reader);
            if (ReaderPath(file, reader) != file.path) {
                name += "#";
            }
            if (r.truncates) {
                name += "~";
            }
            printf("%-32s %12s %12s %9.1f %10.1f %10s %11s\n", name.c_str(),
                   FormatTime(r.seconds).c_str(), FormatTime(r.cpuSeconds).c_str(), mbps, perEntry,
                   peak, ratio);
        }
    }
    printf("(time: real time per load and lookup, in this process; cpu fresh: the loading "
           "thread's CPU time for one load and lookup, median over 24 fresh processes (5 for a "
           "file past 2 MiB, half as many in a quick run), which the targets judge; x qzamqpws: "
           "cpu fresh / this reader's; MB/s: file bytes / time; ns/entry: time / key "
           "lines, or sections for sections-* and collide-*; peak MiB: peak RSS of a child "
           "process doing one load, baseline of the idle child %.1f MiB; gkeyfile#: GKeyFile, "
           "which takes only # comments, read the same file "
           "with # for the ; of each comment line, same size and lines; inih~: inih read at most "
           "200 bytes "
           "of each line, and more than 1%% of the file lay beyond, so it is left out of the "
           "targets; copy: each line copied once into a heap block of its size)\n",
           static_cast<double>(baselineKiB) / 1024);
}

bool ParseOptions(int argc, char **argv, Options *options) {
    options->benchmarkArgs.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--quick") {
            options->quick = true;
        } else if (arg == "--files" && i + 1 < argc) {
            options->files = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options->out = argv[++i];
        } else if (arg.rfind("--benchmark_", 0) == 0) {
            options->benchmarkArgs.push_back(argv[i]);
        } else {
            (void)fprintf(stderr,
                          "usage: %s --files DIR --out FILE.json [--quick] [--benchmark_...]\n",
                          argv[0]);
            return false;
        }
    }
    return !options->files.empty() && !options->out.empty();
}

// A row whose one load takes longer than the minimum time is timed once: the benchmark library
// starts with one iteration.
void Register(const BenchFile &file, const char *reader, const BenchResult &result) {
    BenchRun run = FindBenchRun(reader);
    std::string path = ReaderPath(file, reader);
    uint64_t bytes = file.bytes;
    double overLimit = result.overLimit;
    long peak = result.peakKiB;
    benchmark::internal::Benchmark *benchmark = benchmark::RegisterBenchmark(
        Row(file, reader).c_str(), [run, path, bytes, peak, overLimit](benchmark::State &state) {
            if (overLimit > 0) {
                std::string text = "over " + std::to_string(static_cast<int>(overLimit)) +
                                   " s (one load in a child process; not timed)";
                state.SkipWithError(text.c_str());
            }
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
        });
    benchmark->Unit(benchmark::kMillisecond);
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
    // One load of the slowest shapes may take this long before its row is given up.
    const double limit = options.quick ? 10 : 30;
    std::error_code error;
    std::filesystem::create_directories(options.files, error);
    std::vector<BenchFile> files = BenchFileList(options.files, options.quick);
    auto start = std::chrono::steady_clock::now();
    for (BenchFile &file : files) {
        if (!WriteBenchFile(file)) {
            (void)fprintf(stderr, "cannot write %s\n", file.path.c_str());
            return 1;
        }
    }
    if (!WriteWineFileList(options.files, files)) {
        (void)fprintf(stderr, "cannot write the list of files in %s\n", options.files.c_str());
        return 1;
    }
    printf("wrote %zu files to %s in %.1f s\n", files.size(), options.files.c_str(),
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());

    BenchResults results;
    std::string self = std::filesystem::canonical("/proc/self/exe", error).string();
    long baseline = RunChild(self.c_str(), "none", files.front().path, limit).peakKiB;
    for (const BenchFile &file : files) {
        for (const char *reader : kReaders) {
            ChildRun child = RunChild(self.c_str(), reader, ReaderPath(file, reader), limit);
            BenchResult &result = results[Row(file, reader)];
            std::vector<double> cpu = {child.cpuSeconds};
            for (int n = 1; n < FreshRuns(file, options.quick) && child.peakKiB > 0; ++n) {
                cpu.push_back(
                    RunChild(self.c_str(), reader, ReaderPath(file, reader), limit).cpuSeconds);
            }
            result.cpuSeconds = child.peakKiB > 0 ? Median(cpu) : 0;
            result.peakKiB = child.peakKiB;
            result.overLimit = child.overLimit ? limit : 0;
            result.refused = child.refused;
            result.truncates = strcmp(reader, "inih") == 0 && file.pastInihLine * 100 > file.bytes;
            if (!child.refused) {
                Register(file, reader, result);
            }
        }
    }
    (void)fflush(stdout);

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
