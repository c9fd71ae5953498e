// Under Wine: the DLL's debug-copy check against GetPrivateProfileStringA on the same files.
// Each file is copied twelve times and the calls rotate over the copies, so that neither the
// profile cache of GetPrivateProfileStringA nor any other cache of one file helps.
//
// The reader itself, linked in, is timed too (load, ReadServiceTags, destroy): what the check
// costs before its conversion and comparison, and a figure while the DLL lacks the export; and
// so is the floor, reading the file with fopen and fread.
//
// usage: qzbench_wine.exe FILE...   (prints microseconds per call)
#include "config/ConfigFile.h"
#include "config/ConfigLoad.h"
#include "config/ConfigLookup.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using CheckFunction = int(__cdecl *)(const char *path);

constexpr int kCopies = 12;
constexpr double kSecondsPerMeasure = 0.5;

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

// Calls `call` on the copies in turn until half a second has passed; microseconds per call.
template <typename Call>
double MicrosecondsPerCall(const std::vector<std::string> &copies, Call call) {
    for (const std::string &copy : copies) {
        call(copy.c_str()); // once each before timing
    }
    long calls = 0;
    double start = Now();
    double elapsed = 0;
    while (elapsed < kSecondsPerMeasure) {
        for (const std::string &copy : copies) {
            call(copy.c_str());
        }
        calls += kCopies;
        elapsed = Now() - start;
    }
    return elapsed * 1e6 / static_cast<double>(calls);
}

std::string FullPath(const char *path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path, MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : std::string(path);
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
    char buffer[4096];
    size_t total = 0;
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) {
        total += got;
    }
    (void)fclose(in);
    return total > 0;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        (void)fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    CheckFunction check = dll ? reinterpret_cast<CheckFunction>(reinterpret_cast<void *>(
                                    GetProcAddress(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_")))
                              : nullptr;
    if (!check) {
        printf("note: %s: IsDuplicatedWSForDebug_QZ_AMQPWS_ is not there; timing "
               "GetPrivateProfileStringA alone\n",
               dll ? "qzamqpws.dll does not export it" : "qzamqpws.dll cannot be loaded");
    }

    printf("%-14s %14s %14s %14s %14s %8s\n", "file", "check us/call", "reader us/call",
           "GPPS us/call", "read us/call", "ratio");
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::string source = FullPath(argv[i]);
        std::vector<std::string> copies;
        for (int n = 0; n < kCopies; ++n) {
            std::string copy = source + ".copy" + std::to_string(n) + ".ini";
            if (!CopyFileA(source.c_str(), copy.c_str(), FALSE)) {
                (void)fprintf(stderr, "cannot copy %s\n", source.c_str());
                status = 1;
                break;
            }
            copies.push_back(copy);
        }
        if (static_cast<int>(copies.size()) == kCopies) {
            char value[256];
            double profile = MicrosecondsPerCall(copies, [&value](const char *path) {
                return GetPrivateProfileStringA("Service", "Tags", "", value, sizeof value, path);
            });
            double ours = check ? MicrosecondsPerCall(copies, check) : 0;
            double reader = MicrosecondsPerCall(copies, ReadTags);
            double floor = MicrosecondsPerCall(copies, ReadWhole);
            std::string name = source.substr(source.find_last_of("\\/") + 1);
            char ratio[32] = "-";
            if (check) {
                (void)snprintf(ratio, sizeof ratio, "%.2f", ours / profile);
            }
            printf("%-14s %14.1f %14.1f %14.1f %14.1f %8s\n", name.c_str(), ours, reader, profile,
                   floor, ratio);
            if (i == 1) {
                if (check) {
                    printf("%-5s the check costs at most half of GetPrivateProfileStringA on %s: "
                           "x%.2f (<= 0.5)\n",
                           ours <= profile / 2 ? "PASS" : "MISS", name.c_str(), ours / profile);
                } else {
                    printf("SKIP  the check costs at most half of GetPrivateProfileStringA "
                           "(no export yet; the reader alone: x%.2f)\n",
                           reader / profile);
                }
            }
        }
        for (const std::string &copy : copies) {
            DeleteFileA(copy.c_str());
        }
    }
    if (dll) {
        FreeLibrary(dll);
    }
    return status;
}
