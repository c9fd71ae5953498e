// Under Wine: the DLL's debug-copy check against GetPrivateProfileStringA, on the files that the
// Linux benchmark wrote (the list it leaves in FOLDER/wine-files.txt), printed as rows
// <file>/<reader> with the targets.
//
// Each file is copied and the calls rotate over the copies, so that neither the profile cache
// of GetPrivateProfileStringA (it keeps the last ten files) nor any other cache of one file
// helps: twelve copies of a file up to 16 MB, three of a larger one. Besides the check: the
// reader itself, linked in (load, ReadServiceTags, destroy: what the check costs before its
// conversion and comparison), and the floor, reading the file with fopen and fread.
//
// The readers take turns: a round calls each of them once on every copy, and a file gets 24
// rounds (5 beyond 16 MB). A row's figure is the median of its rounds, and the check's ratio to
// GetPrivateProfileStringA the median of the ratios within each round, so that a stretch in
// which the machine is busy slows both sides of a ratio alike. ./dev bench runs this program
// and the wineserver pinned to one core, as they would otherwise hop between cores.
//
// The measurement runs in a child process (this program with --measure), after a child that
// makes one check alone: both are stopped after their time limit, so that a superlinear load is
// reported as over the limit instead of hanging the run.
//
// usage: qzbench_wine.exe FOLDER [--quick]
#include "bench/BenchStats.h"
#include "bench/CraftedKeys.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using CheckFunction = int(__cdecl *)(const char *path);

constexpr int kSmallCopies = 12;
constexpr int kBigCopies = 3;
constexpr int kSmallRounds = 24;
constexpr int kBigRounds = 5;
constexpr unsigned long long kBigFile = 16ull << 20;

const char *const kReaders[] = {"check", "reader", "GetPrivateProfileStringA", "read"};

double Now() {
    static const LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

std::string CopyPath(const std::string &source, int n) {
    return source + ".copy" + std::to_string(n) + ".ini";
}

// Microseconds per call of `call` in one pass over the copies.
template <typename Call>
double MicrosecondsPerCall(const std::vector<std::string> &copies, Call call) {
    double start = Now();
    for (const std::string &copy : copies) {
        call(copy.c_str());
    }
    return (Now() - start) * 1e6 / static_cast<double>(copies.size());
}

std::string FullPath(const std::string &path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
}

int ReadTags(const char *path) {
    ConfigFile *document = CreateConfigFile();
    if (document) {
        document->flags |= kConfigLookupOnly; // as the check loads
    }
    const char *value = nullptr;
    int found = document && LoadConfigFile(document, path) == kConfigOk &&
                ReadServiceTags(document, &value) == 1;
    DestroyConfigFile(document);
    return found;
}

// The floor: open the file, read it to its end, close it.
int ReadWhole(const char *path) {
    FILE *in = fopen(path, "rb");
    if (!in) {
        return 0;
    }
    static char buffer[1 << 16];
    size_t total = 0;
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) {
        total += got;
    }
    (void)fclose(in);
    return total > 0;
}

char g_value[256]; // GetPrivateProfileStringA's destination; the child measures one reader only

int ProfileTags(const char *path) {
    return static_cast<int>(
        GetPrivateProfileStringA("Service", "Tags", "", g_value, sizeof g_value, path));
}

// The child: `rounds` rounds over `copyCount` copies of `source`, each reader once on every copy
// in turn; prints for each reader its median microseconds per call, then the median of the
// check's per-round ratios to GetPrivateProfileStringA. With `rounds` 0, one check of the
// first copy alone.
int Measure(const std::string &source, int copyCount, int rounds) {
    std::vector<std::string> copies;
    for (int n = 0; n < copyCount; ++n) {
        copies.push_back(CopyPath(source, n));
    }
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    CheckFunction check = dll ? reinterpret_cast<CheckFunction>(reinterpret_cast<void *>(
                                    GetProcAddress(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_")))
                              : nullptr;
    if (!check) {
        (void)fprintf(stderr, "qzamqpws.dll or its check is not there\n");
        return 1;
    }
    if (rounds == 0) {
        printf("%d\n", check(copies[0].c_str()));
        return fflush(stdout) == 0 ? 0 : 1;
    }
    // Every reader once on each copy before the rounds: the copies come from the disk cache.
    for (const std::string &copy : copies) {
        (void)check(copy.c_str());
        (void)ProfileTags(copy.c_str());
    }
    std::vector<double> times[4];
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        times[0].push_back(MicrosecondsPerCall(copies, check));
        times[1].push_back(MicrosecondsPerCall(copies, ReadTags));
        times[2].push_back(MicrosecondsPerCall(copies, ProfileTags));
        times[3].push_back(MicrosecondsPerCall(copies, ReadWhole));
        ratios.push_back(times[0].back() / times[2].back());
    }
    FreeLibrary(dll);
    for (const std::vector<double> &reader : times) {
        printf("%.3f\n", Median(reader));
    }
    printf("%.4f\n", Median(ratios));
    return fflush(stdout) == 0 ? 0 : 1;
}

struct Row {
    double microseconds = 0; // 0 when it failed
    bool overLimit = false;
};

// What a child printed, one number a line; empty when it failed or was stopped.
struct ChildOutput {
    std::vector<double> numbers;
    bool overLimit = false;
    double seconds = 0; // from start to exit
};

// Runs this program with `arguments` in a child process, stopped after `limit` seconds.
ChildOutput RunChild(const std::string &arguments, double limit) {
    ChildOutput output;
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return output;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return output;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = std::string("\"") + self + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    double start = Now();
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return output;
    }
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit * 1000)) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        output.overLimit = true;
    } else {
        output.seconds = Now() - start;
        std::string text;
        char chunk[256];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) {
            text.append(chunk, got);
        }
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        const char *cursor = text.c_str();
        while (code == 0) {
            char *end = nullptr;
            double value = strtod(cursor, &end);
            if (end == cursor) {
                break;
            }
            output.numbers.push_back(value);
            cursor = end;
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return output;
}

struct WineFile {
    std::string name;
    long long entries = 0;
    unsigned long long bytes = 0;
};

std::vector<WineFile> ReadFileList(const std::string &folder) {
    std::vector<WineFile> files;
    FILE *in = fopen((folder + "/wine-files.txt").c_str(), "r");
    if (!in) {
        return files;
    }
    char line[512];
    while (fgets(line, sizeof line, in)) {
        char *end = strchr(line, ' ');
        if (!end) {
            continue;
        }
        WineFile file;
        file.name.assign(line, end);
        file.entries = strtoll(end, &end, 10);
        file.bytes = strtoull(end, &end, 10);
        if (file.entries > 0 && file.bytes > 0) {
            files.push_back(file);
        }
    }
    (void)fclose(in);
    return files;
}

using Rows = std::map<std::string, Row>;

const Row *Find(const Rows &rows, const std::string &key) {
    auto found = rows.find(key);
    return found != rows.end() && (found->second.microseconds > 0 || found->second.overLimit)
               ? &found->second
               : nullptr;
}

void Target(int ok, const std::string &text) {
    printf("%-5s %s\n", ok < 0 ? "SKIP" : ok ? "PASS" : "MISS", text.c_str());
}

// The check's median per-round ratio to GetPrivateProfileStringA on `file`.
void AgainstProfile(const Rows &rows, const std::map<std::string, double> &ratios,
                    const std::string &file, double most, double limit) {
    char what[160];
    (void)snprintf(what, sizeof what, "under Wine %s check / GetPrivateProfileStringA <= %.2f",
                   file.c_str(), most);
    const Row *check = Find(rows, file + "/check");
    auto ratio = ratios.find(file);
    char text[240];
    if (check && check->overLimit) {
        (void)snprintf(text, sizeof text, "%s: over %.0f s", what, limit);
        Target(0, text);
    } else if (ratio == ratios.end()) {
        Target(-1, what);
    } else {
        (void)snprintf(text, sizeof text, "%s: %.2f (median of per-round ratios)", what,
                       ratio->second);
        Target(ratio->second <= most, text);
    }
}

// The check on `crafted` divided by the check on `control`.
void AgainstControl(const Rows &rows, const std::string &crafted, const std::string &control,
                    double most, double limit) {
    const Row *p = Find(rows, crafted + "/check");
    const Row *r = Find(rows, control + "/check");
    char text[240];
    (void)snprintf(text, sizeof text, "under Wine %s / %s <= %.2f", crafted.c_str(),
                   control.c_str(), most);
    std::string what = text;
    if (!p || !r) {
        Target(-1, what + " (full run only)");
    } else if (p->overLimit || r->overLimit) {
        (void)snprintf(text, sizeof text, ": over %.0f s", limit);
        Target(0, what + text);
    } else {
        double ratio = p->microseconds / r->microseconds;
        (void)snprintf(text, sizeof text, ": %.2f (%.0f us vs %.0f us)", ratio, p->microseconds,
                       r->microseconds);
        Target(ratio <= most, what + text);
    }
}

// The check on names sharing a 40-byte prefix against random names in a file of the same size,
// on the largest pair of the run (1m; 100k in a quick run).
void PrefixAgainstRandom(const Rows &rows, const std::string &kind, double most, double limit) {
    for (const char *size : {"1m", "100k"}) {
        std::string prefix = kind + "-prefix-" + size;
        std::string random = kind + "-random-" + size;
        if (Find(rows, prefix + "/check") && Find(rows, random + "/check")) {
            AgainstControl(rows, prefix, random, most, limit);
            return;
        }
    }
    Target(-1, "under Wine " + kind + "-prefix / " + kind + "-random (no pair)");
}

// For information: the check's time per entry on `large` divided by that on `small`.
void Growth(const Rows &rows, const std::vector<WineFile> &files, const std::string &small,
            const std::string &large) {
    const WineFile *a = nullptr;
    const WineFile *b = nullptr;
    for (const WineFile &file : files) {
        a = file.name == small ? &file : a;
        b = file.name == large ? &file : b;
    }
    const Row *ra = a ? Find(rows, small + "/check") : nullptr;
    const Row *rb = b ? Find(rows, large + "/check") : nullptr;
    if (!ra || !rb) {
        return;
    }
    if (ra->overLimit || rb->overLimit) {
        printf("info  under Wine time per entry %s -> %s: over the limit\n", small.c_str(),
               large.c_str());
        return;
    }
    double perA = ra->microseconds * 1e3 / static_cast<double>(a->entries);
    double perB = rb->microseconds * 1e3 / static_cast<double>(b->entries);
    printf("info  under Wine time per entry %s -> %s: %.2f (%.1f -> %.1f ns per entry)\n",
           small.c_str(), large.c_str(), perB / perA, perA, perB);
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 5 && strcmp(argv[1], "--measure") == 0) {
        return Measure(argv[2], static_cast<int>(strtol(argv[3], nullptr, 10)),
                       static_cast<int>(strtol(argv[4], nullptr, 10)));
    }
    bool quick = argc == 3 && strcmp(argv[2], "--quick") == 0;
    if (argc != 2 && !quick) {
        (void)fprintf(stderr, "usage: %s FOLDER [--quick]\n", argv[0]);
        return 2;
    }
    // One check of the slowest shapes may take this long before its file is given up.
    const double limit = quick ? 10 : 30;
    std::string folder = argv[1];
    std::vector<WineFile> files = ReadFileList(folder);
    if (files.empty()) {
        (void)fprintf(stderr, "no files listed in %s/wine-files.txt\n", folder.c_str());
        return 1;
    }
    printf("%-40s %14s %10s %10s\n", "file/reader", "us/call", "ns/entry", "x GPPS");
    (void)fflush(stdout);
    Rows rows;
    std::map<std::string, double> ratios;
    int status = 0;
    for (const WineFile &file : files) {
        std::string source = FullPath(folder + "/" + file.name + ".ini");
        bool big = file.bytes > kBigFile;
        // The attack files are judged against their controls alone, as the attack was measured:
        // a few rounds. A quick run keeps its full rounds for the small files its targets judge.
        bool crafted = IsCraftedOrControl(file.name);
        int copies = big || (crafted && file.bytes > (2ull << 20)) ? kBigCopies : kSmallCopies;
        int rounds =
            big || crafted || (quick && file.bytes > (2ull << 20)) ? kBigRounds : kSmallRounds;
        bool copied = true;
        for (int n = 0; n < copies && copied; ++n) {
            copied = CopyFileA(source.c_str(), CopyPath(source, n).c_str(), FALSE) != 0;
        }
        if (!copied) {
            (void)fprintf(stderr, "cannot copy %s\n", source.c_str());
            status = 1;
        }
        std::string arguments = "--measure \"" + source + "\" " + std::to_string(copies) + " ";
        ChildOutput probe = copied ? RunChild(arguments + "0", limit) : ChildOutput{};
        ChildOutput measured;
        if (!probe.numbers.empty()) {
            // Four readers, each a call a copy a round; GetPrivateProfileStringA may take some
            // times the check's time.
            double most = limit + probe.seconds * copies * rounds * 8;
            measured = RunChild(arguments + std::to_string(rounds), most);
        }
        for (size_t n = 0; n < sizeof kReaders / sizeof kReaders[0]; ++n) {
            Row &row = rows[file.name + "/" + kReaders[n]];
            row.overLimit = probe.overLimit || measured.overLimit;
            row.microseconds = measured.numbers.size() == 5 ? measured.numbers[n] : 0;
        }
        if (measured.numbers.size() == 5) {
            ratios[file.name] = measured.numbers[4];
        }
        const Row *profile = Find(rows, file.name + "/GetPrivateProfileStringA");
        for (const char *reader : kReaders) {
            std::string key = file.name + "/" + reader;
            const Row *row = Find(rows, key);
            if (!row) {
                printf("%-40s %14s\n", key.c_str(), "failed");
                status = 1;
            } else if (row->overLimit) {
                printf("%-40s %14s %10s %10s\n", key.c_str(), "over limit", "-", "-");
            } else {
                char ratio[32] = "-";
                if (profile && !profile->overLimit) {
                    (void)snprintf(ratio, sizeof ratio, "%.2f",
                                   row->microseconds / profile->microseconds);
                }
                printf("%-40s %14.1f %10.1f %10s\n", key.c_str(), row->microseconds,
                       row->microseconds * 1e3 / static_cast<double>(file.entries), ratio);
            }
        }
        (void)fflush(stdout);
        for (int n = 0; n < copies; ++n) {
            DeleteFileA(CopyPath(source, n).c_str());
        }
    }
    printf(
        "(us/call: median over the rounds of microseconds per call, %d rounds over %d copies "
        "up to %llu MiB, %d over %d beyond (%d rounds past 2 MiB in a quick run, and on svc-*, 3 "
        "copies past 2 MiB); ns/entry: per "
        "key line, or section for sections-* and collide-*; x GPPS: time / "
        "GetPrivateProfileStringA's)\n\nTargets under Wine\n",
        kSmallRounds, kSmallCopies, kBigFile >> 20, kBigRounds, kBigCopies, kBigRounds);
    AgainstProfile(rows, ratios, "typical", 0.9, limit);
    AgainstProfile(rows, ratios, "1mb", 0.9, limit);
    AgainstProfile(rows, ratios, "13mb", 0.9, limit);
    PrefixAgainstRandom(rows, "keys", 2.0, limit);
    PrefixAgainstRandom(rows, "sections", 2.0, limit);
    for (const auto &pair : kCraftedPairs) {
        AgainstControl(rows, pair.crafted, pair.control, 2.0, limit);
    }
    printf("\nFor information under Wine\n");
    for (const char *kind : {"keys-prefix", "keys-random", "sections-prefix", "sections-random"}) {
        Growth(rows, files, std::string(kind) + "-10k", std::string(kind) + "-1m");
    }
    for (const char *shape : {"collide", "lineruns", "inturn"}) {
        Growth(rows, files, std::string(shape) + "-1mb", std::string(shape) + "-50mb");
    }
    return status;
}
