#include "bench/BenchFiles.h"

#include "bench/BenchWriter.h"
#include "bench/HostileFiles.h"
#include "bench/RealisticFiles.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

constexpr uint64_t kMB = 1000000;

struct Shape {
    const char *name;
    bool quick;
    bool wine;
    std::function<bool(BenchWriter &)> write;
};

// Wraps a generator that cannot fail.
template <typename Write> std::function<bool(BenchWriter &)> Always(Write write) {
    return [write](BenchWriter &out) {
        write(out);
        return true;
    };
}

std::vector<Shape> Shapes() {
    return {
        {"typical", true, true, Always(WriteTypical)},
        {"1mb", true, true, Always([](BenchWriter &w) { WriteRealistic(w, kMB); })},
        {"50mb", false, true, Always([](BenchWriter &w) { WriteRealistic(w, 50 * kMB); })},
        {"keys-10k", false, false, Always([](BenchWriter &w) { WriteRealisticKeys(w, 10000); })},
        {"keys-100k", true, false, Always([](BenchWriter &w) { WriteRealisticKeys(w, 100000); })},
        {"keys-1m", false, false, Always([](BenchWriter &w) { WriteRealisticKeys(w, 1000000); })},
        {"sections-10k", false, false,
         Always([](BenchWriter &w) { WriteRealisticSections(w, 10000); })},
        {"sections-100k", true, false,
         Always([](BenchWriter &w) { WriteRealisticSections(w, 100000); })},
        {"sections-1m", false, false,
         Always([](BenchWriter &w) { WriteRealisticSections(w, 1000000); })},
        {"keys-sorted-10k", false, false,
         Always([](BenchWriter &w) { WriteSortedKeys(w, 10000); })},
        {"keys-sorted-1m", false, false,
         Always([](BenchWriter &w) { WriteSortedKeys(w, 1000000); })},
        {"sections-sorted-10k", false, false,
         Always([](BenchWriter &w) { WriteSortedSections(w, 10000); })},
        {"sections-sorted-1m", false, false,
         Always([](BenchWriter &w) { WriteSortedSections(w, 1000000); })},
        {"collide-1mb", true, true, [](BenchWriter &w) { return WriteCollidingSections(w, kMB); }},
        {"collide-50mb", false, true,
         [](BenchWriter &w) { return WriteCollidingSections(w, 50 * kMB); }},
        {"lineruns-1mb", true, true, Always([](BenchWriter &w) { WriteLineRuns(w, kMB); })},
        {"lineruns-50mb", false, true, Always([](BenchWriter &w) { WriteLineRuns(w, 50 * kMB); })},
        {"inturn-1mb", true, true, Always([](BenchWriter &w) { WriteSectionsInTurn(w, kMB); })},
        {"inturn-50mb", false, true,
         Always([](BenchWriter &w) { WriteSectionsInTurn(w, 50 * kMB); })},
        {"lineparts-10k", false, false, Always([](BenchWriter &w) { WriteLineParts(w, 10000); })},
        {"lineparts-1m", false, false, Always([](BenchWriter &w) { WriteLineParts(w, 1000000); })},
        {"line-64mib", false, false, Always(WriteLongLine)},
    };
}

} // namespace

std::vector<BenchFile> BenchFileList(const std::string &folder, bool quickOnly) {
    std::vector<BenchFile> files;
    for (const Shape &shape : Shapes()) {
        if (!quickOnly || shape.quick) {
            files.push_back(
                {shape.name, shape.quick, shape.wine, folder + "/" + shape.name + ".ini"});
        }
    }
    return files;
}

bool WriteBenchFile(BenchFile &file) {
    for (const Shape &shape : Shapes()) {
        if (file.name != shape.name) {
            continue;
        }
        std::string temporary = file.path + ".part";
        FILE *out = fopen(temporary.c_str(), "wb");
        if (!out) {
            return false;
        }
        bool failed;
        {
            BenchWriter writer(out);
            failed = !shape.write(writer);
            writer.Flush();
            failed = writer.Failed() || failed;
            file.entries = writer.Entries();
            file.bytes = writer.Bytes();
        }
        failed = fclose(out) != 0 || failed;
        std::error_code error;
        if (!failed) {
            std::filesystem::rename(temporary, file.path, error);
        }
        return !failed && !error;
    }
    return false;
}

bool WriteWineFileList(const std::string &folder, const std::vector<BenchFile> &files) {
    std::string path = folder + "/wine-files.txt";
    FILE *out = fopen(path.c_str(), "w");
    if (!out) {
        return false;
    }
    for (const BenchFile &file : files) {
        if (file.wine) {
            (void)fprintf(out, "%s %lld %llu\n", file.name.c_str(),
                          static_cast<long long>(file.entries),
                          static_cast<unsigned long long>(file.bytes));
        }
    }
    return fclose(out) == 0;
}
