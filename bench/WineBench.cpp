// Under Wine: the DLL's debug-copy check against GetPrivateProfileStringA, on the files that the
// Linux benchmark wrote (the list it leaves in FOLDER/wine-files.txt), printed as rows
// <file>/<reader> with the targets.
//
// Each file is copied and the calls rotate over the copies, so that neither the profile cache
// of GetPrivateProfileStringA (it keeps the last ten files) nor any other cache of one file
// helps: twelve copies of a small file; of a big one a few, and never more calls than copies.
// Besides the check: the reader itself, linked in (load, ReadServiceTags, destroy: what the check
// costs before its conversion and comparison), and the floor, reading the file with fopen and
// fread.
//
// Every measurement runs in a child process of its own (this program with --measure), which is
// stopped after the time limit: a superlinear load is reported as over the limit instead of
// hanging the run.
//
// usage: qzbench_wine.exe FOLDER [--quick]
#include "config/document/ConfigFile.h"
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"

#include <windows.h>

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
constexpr unsigned long long kBigFile = 4ull << 20;
constexpr double kSecondsPerMeasure = 0.5;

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

// Microseconds per call of `call` over the copies. A first call that takes half a second is the
// figure; otherwise, with many copies, one call on each warms up and the calls rotate until half
// a second has passed; with few copies each is called once.
template <typename Call>
double MicrosecondsPerCall(const std::vector<std::string> &copies, Call call) {
    double start = Now();
    call(copies[0].c_str());
    double first = Now() - start;
    if (first >= kSecondsPerMeasure || copies.size() == 1) {
        return first * 1e6;
    }
    if (copies.size() < kSmallCopies) {
        start = Now();
        for (size_t n = 1; n < copies.size(); ++n) {
            call(copies[n].c_str());
        }
        return (first + Now() - start) * 1e6 / static_cast<double>(copies.size());
    }
    for (size_t n = 1; n < copies.size(); ++n) {
        call(copies[n].c_str());
    }
    long calls = 0;
    double elapsed = 0;
    start = Now();
    while (elapsed < kSecondsPerMeasure) {
        for (const std::string &copy : copies) {
            call(copy.c_str());
        }
        calls += static_cast<long>(copies.size());
        elapsed = Now() - start;
    }
    return elapsed * 1e6 / static_cast<double>(calls);
}

std::string FullPath(const std::string &path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
}

int ReadTags(const char *path) {
    ConfigFile *document = CreateConfigFile();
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

// The child: prints the microseconds per call of one reader over `copies` copies of `source`.
int Measure(const std::string &reader, const std::string &source, int copyCount) {
    std::vector<std::string> copies;
    for (int n = 0; n < copyCount; ++n) {
        copies.push_back(CopyPath(source, n));
    }
    double microseconds = -1;
    if (reader == "check") {
        HMODULE dll = LoadLibraryA("qzamqpws.dll");
        CheckFunction check = dll ? reinterpret_cast<CheckFunction>(reinterpret_cast<void *>(
                                        GetProcAddress(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_")))
                                  : nullptr;
        if (!check) {
            (void)fprintf(stderr, "qzamqpws.dll or its check is not there\n");
            return 1;
        }
        microseconds = MicrosecondsPerCall(copies, check);
        FreeLibrary(dll);
    } else if (reader == "reader") {
        microseconds = MicrosecondsPerCall(copies, ReadTags);
    } else if (reader == "GetPrivateProfileStringA") {
        microseconds = MicrosecondsPerCall(copies, ProfileTags);
    } else if (reader == "read") {
        microseconds = MicrosecondsPerCall(copies, ReadWhole);
    } else {
        return 2;
    }
    printf("%.3f\n", microseconds);
    return fflush(stdout) == 0 ? 0 : 1;
}

struct Row {
    double microseconds = 0; // 0 when it failed
    bool overLimit = false;
};

// Runs one measurement in a child process, stopped after `limit` seconds.
Row RunChild(const std::string &reader, const std::string &source, int copies, double limit) {
    Row row;
    char self[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return row;
    }
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) {
        return row;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    std::string command = std::string("\"") + self + "\" --measure " + reader + " \"" + source +
                          "\" " + std::to_string(copies);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process = {};
    std::vector<char> line(command.begin(), command.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return row;
    }
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit * 1000)) == WAIT_TIMEOUT) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
        row.overLimit = true;
    } else {
        char text[64] = {};
        DWORD got = 0;
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        if (ReadFile(readEnd, text, sizeof text - 1, &got, nullptr) && code == 0) {
            row.microseconds = strtod(text, nullptr);
        }
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(readEnd);
    return row;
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

void AgainstProfile(const Rows &rows, const std::string &file, double most, double limit) {
    char what[160];
    (void)snprintf(what, sizeof what, "under Wine %s check / GetPrivateProfileStringA <= %.2f",
                   file.c_str(), most);
    const Row *check = Find(rows, file + "/check");
    const Row *profile = Find(rows, file + "/GetPrivateProfileStringA");
    char text[240];
    if (!check || !profile || profile->overLimit) {
        Target(-1, what);
    } else if (check->overLimit) {
        (void)snprintf(text, sizeof text, "%s: over %.0f s", what, limit);
        Target(0, text);
    } else {
        double ratio = check->microseconds / profile->microseconds;
        (void)snprintf(text, sizeof text, "%s: %.2f", what, ratio);
        Target(ratio <= most, text);
    }
}

// The check on names sharing a 40-byte prefix against random names in a file of the same size,
// on the largest pair of the run (1m; 100k in a quick run).
void PrefixAgainstRandom(const Rows &rows, const std::string &kind, double most, double limit) {
    for (const char *size : {"1m", "100k"}) {
        std::string prefix = kind + "-prefix-" + size;
        std::string random = kind + "-random-" + size;
        const Row *p = Find(rows, prefix + "/check");
        const Row *r = Find(rows, random + "/check");
        if (!p || !r) {
            continue;
        }
        char text[240];
        if (p->overLimit || r->overLimit) {
            (void)snprintf(text, sizeof text, "under Wine %s / %s <= %.2f: over %.0f s",
                           prefix.c_str(), random.c_str(), most, limit);
            Target(0, text);
        } else {
            double ratio = p->microseconds / r->microseconds;
            (void)snprintf(text, sizeof text, "under Wine %s / %s <= %.2f: %.2f", prefix.c_str(),
                           random.c_str(), most, ratio);
            Target(ratio <= most, text);
        }
        return;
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
        return Measure(argv[2], argv[3], static_cast<int>(strtol(argv[4], nullptr, 10)));
    }
    bool quick = argc == 3 && strcmp(argv[2], "--quick") == 0;
    if (argc != 2 && !quick) {
        (void)fprintf(stderr, "usage: %s FOLDER [--quick]\n", argv[0]);
        return 2;
    }
    // One measurement of the slowest shapes may take this long before its row is given up.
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
    int status = 0;
    for (const WineFile &file : files) {
        std::string source = FullPath(folder + "/" + file.name + ".ini");
        int copies = file.bytes >= kBigFile ? kBigCopies : kSmallCopies;
        bool copied = true;
        for (int n = 0; n < copies && copied; ++n) {
            copied = CopyFileA(source.c_str(), CopyPath(source, n).c_str(), FALSE) != 0;
        }
        if (!copied) {
            (void)fprintf(stderr, "cannot copy %s\n", source.c_str());
            status = 1;
        }
        for (const char *reader : kReaders) {
            if (copied) {
                rows[file.name + "/" + reader] = RunChild(reader, source, copies, limit);
            }
        }
        const Row *profile = Find(rows, file.name + "/GetPrivateProfileStringA");
        for (const char *reader : kReaders) {
            std::string key = file.name + "/" + reader;
            const Row *row = Find(rows, key);
            if (!row) {
                printf("%-40s %14s\n", key.c_str(), "failed");
                status = 1;
            } else if (row->overLimit) {
                char over[32];
                (void)snprintf(over, sizeof over, "over %.0f s", limit);
                printf("%-40s %14s %10s %10s\n", key.c_str(), over, "-", "-");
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
    printf("(us/call: microseconds per call, each reader in a child process of its own; "
           "ns/entry: per key line, or section for sections-* and collide-*; x GPPS: time / "
           "GetPrivateProfileStringA's)\n\nTargets under Wine\n");
    AgainstProfile(rows, "typical", 0.85, limit);
    AgainstProfile(rows, "1mb", 1.0, limit);
    PrefixAgainstRandom(rows, "keys", 1.5, limit);
    PrefixAgainstRandom(rows, "sections", 1.5, limit);
    printf("\nFor information under Wine\n");
    for (const char *kind : {"keys-prefix", "keys-random", "sections-prefix", "sections-random"}) {
        Growth(rows, files, std::string(kind) + "-10k", std::string(kind) + "-1m");
    }
    for (const char *shape : {"collide", "lineruns", "inturn"}) {
        Growth(rows, files, std::string(shape) + "-1mb", std::string(shape) + "-50mb");
    }
    return status;
}
