#include "bench/BenchFiles.h"

#include "bench/BenchWriter.h"
#include "bench/CraftedKeys.h"
#include "bench/RealisticFiles.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// Decimal, so 50 * kMB is 50,000,000 bytes; the line-64mib shape counts in binary instead, 64 <<
// 20 = 67,108,864.
constexpr uint64_t kMB = 1000000;

using Write = std::function<bool(BenchWriter &)>;

struct Shape {
    std::string name;
    bool quick;
    bool wine;
    // Gives false when the content could not be generated; output errors are reported apart from
    // this, through BenchWriter::Failed.
    Write write;
};

// Wraps a generator that cannot fail.
template <typename Generate> Write Always(Generate generate) {
    // Captured by value, because the returned function runs long after this call has ended.
    return [generate](BenchWriter &out) {
        generate(out);
        return true;
    };
}

// A shape of the shared generator, with the section that the lookup wants after it.
Write WithService(Write write) {
    return [write](BenchWriter &out) {
        bool written = write(out);
        // Ends a last line that the shape may have left open, so that the section header starts on
        // a line of its own.
        out.Put("\r\n");
        WriteServiceSection(out);
        return written;
    };
}

// Names sharing a 40-byte prefix, each beside the file of the same size with random names in
// their place: keys-prefix-1m beside keys-random-1m, and so on; 100k in a quick run.
void AddPrefixShapes(std::vector<Shape> &list) {
    const struct {
        const char *name;
        int64_t count;
        bool quick;
    } sizes[] = {{"10k", 10000, false}, {"100k", 100000, true}, {"1m", 1000000, false}};
    // Two kinds, three sizes and shared or random names give 12 shapes, all with the wine flag
    // set. A prefix shape and its random partner take the same count, which PrefixAgainstRandom in
    // BenchTargets.cpp relies on when it divides their times.
    for (bool keys : {true, false}) {
        for (const auto &size : sizes) {
            for (bool shared : {true, false}) {
                int64_t count = size.count;
                std::string name = std::string(keys ? "keys-" : "sections-") +
                                   (shared ? "prefix-" : "random-") + size.name;
                list.push_back({name, size.quick, true,
                                WithService(Always([keys, count, shared](BenchWriter &w) {
                                    keys ? shapes::PrefixKeys(w, count, shared)
                                         : shapes::PrefixSections(w, count, shared);
                                }))});
            }
        }
    }
}

// The keys of "Service" crafted against release 1.1.0's hash, and their controls, at 1 MB and
// 13 MB; the sizes the attack on that release was measured at.
void AddCraftedShapes(std::vector<Shape> &list) {
    const struct {
        const char *name;
        KeyShape shape;
    } shapes[] = {
        {"svc-hash8", {KeyStart::kNone, true, false}},
        {"svc-random8", {KeyStart::kNone, false, false}},
        {"svc-hash264-shuffled", {KeyStart::kShared, true, false}},
        {"svc-hash264-ascending", {KeyStart::kShared, true, true}},
        {"svc-random264", {KeyStart::kRandom256, false, false}},
        {"svc-hash1032-case", {KeyStart::kSharedInCase, true, false}},
        {"svc-case1032", {KeyStart::kSharedInCase, false, false}},
        {"svc-random1032", {KeyStart::kRandom1024, false, false}},
    };
    for (const auto &crafted : shapes) {
        for (uint64_t megabytes : {1, 13}) {
            KeyShape shape = crafted.shape;
            list.push_back({std::string(crafted.name) + "-" + std::to_string(megabytes) + "mb",
                            false, true, Always([shape, megabytes](BenchWriter &w) {
                                WriteCraftedKeys(w, shape, megabytes * kMB);
                            })});
        }
    }
}

std::vector<Shape> Shapes() {
    std::vector<Shape> list = {
        {"typical", true, true, Always(WriteTypical)},
        {"1mb", true, true, Always([](BenchWriter &w) { WriteRealistic(w, kMB); })},
        {"13mb", false, true, Always([](BenchWriter &w) { WriteRealistic(w, 13 * kMB); })},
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
    };
    AddPrefixShapes(list);
    AddCraftedShapes(list);
    // The hostile shapes, from the generator the tests use too.
    std::vector<Shape> hostile = {
        {"collide-1mb", true, true,
         WithService([](BenchWriter &w) { return shapes::CollidingSections(w, kMB); })},
        {"collide-50mb", false, true,
         WithService([](BenchWriter &w) { return shapes::CollidingSections(w, 50 * kMB); })},
        {"lineruns-1mb", true, true,
         WithService(Always([](BenchWriter &w) { shapes::LineRuns(w, kMB); }))},
        {"lineruns-50mb", false, true,
         WithService(Always([](BenchWriter &w) { shapes::LineRuns(w, 50 * kMB); }))},
        {"inturn-1mb", true, true,
         WithService(Always([](BenchWriter &w) { shapes::SectionsInTurn(w, kMB); }))},
        {"inturn-50mb", false, true,
         WithService(Always([](BenchWriter &w) { shapes::SectionsInTurn(w, 50 * kMB); }))},
        {"lineparts-10k", false, false,
         WithService(Always([](BenchWriter &w) { shapes::LineParts(w, 10000); }))},
        {"lineparts-1m", false, false,
         WithService(Always([](BenchWriter &w) { shapes::LineParts(w, 1000000); }))},
        {"line-64mib", false, false,
         WithService(Always([](BenchWriter &w) { shapes::LongLine(w, uint64_t{64} << 20); }))},
    };
    list.insert(list.end(), hostile.begin(), hostile.end());
    return list;
}

constexpr uint64_t kInihLine = 200;

// Copies `from` to `to` with each comment line's leading ";" made "#"; false when it cannot,
// `changed` tells whether there was any. Counts the bytes that inih does not read.
bool WriteHashCommentVariant(const std::string &from, const std::string &to, bool *changed,
                             uint64_t *pastInihLine) {
    FILE *in = fopen(from.c_str(), "rb");
    if (!in) {
        return false;
    }
    FILE *out = fopen(to.c_str(), "wb");
    if (!out) {
        (void)fclose(in);
        return false;
    }
    // Static to keep 64 KiB off the stack, and one per thread.
    static thread_local char buffer[1 << 16];
    // lineStart and column live outside the read loop, so a line that straddles two buffers is
    // still followed correctly.
    bool lineStart = true;
    bool failed = false;
    uint64_t column = 0;
    *changed = false;
    *pastInihLine = 0;
    size_t got;
    while (!failed && (got = fread(buffer, 1, sizeof buffer, in)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            // Only a ";" in the very first column counts; one after spaces or inside a value is
            // copied as it is. Swapping one byte for another keeps every offset and the size.
            if (lineStart && buffer[i] == ';') {
                buffer[i] = '#';
                *changed = true;
            }
            lineStart = buffer[i] == '\n';
            // column counts the line's bytes up to and including this one, and the newline sets it
            // back to 0. A line of 250 bytes before its newline therefore adds 51 to the total,
            // for bytes 200 to 250.
            column = lineStart ? 0 : column + 1;
            *pastInihLine += column >= kInihLine ? 1 : 0;
        }
        failed = fwrite(buffer, 1, got, out) != got;
    }
    // fread gives 0 both at the end of the file and on an error, so only ferror tells a full copy
    // from one cut short.
    failed = ferror(in) != 0 || failed;
    (void)fclose(in);
    // fclose stands first so that it runs even after a failure; it also writes out what is still
    // buffered, and so can fail itself.
    return fclose(out) == 0 && !failed;
}

} // namespace

std::vector<BenchFile> BenchFileList(const std::string &folder, bool quickOnly) {
    std::vector<BenchFile> files;
    for (const Shape &shape : Shapes()) {
        if (!quickOnly || shape.quick) {
            std::string path = folder + "/" + shape.name + ".ini";
            // gkeyPath starts out equal to path; WriteBenchFile changes it if the file has ";"
            // comment lines.
            files.push_back({shape.name, shape.quick, shape.wine, path, path});
        }
    }
    return files;
}

bool WriteBenchFile(BenchFile &file) {
    for (const Shape &shape : Shapes()) {
        if (file.name != shape.name) {
            continue;
        }
        // Written under another name and renamed once complete, so that a failed write never
        // leaves a partial file at file.path.
        std::string temporary = file.path + ".part";
        FILE *out = fopen(temporary.c_str(), "wb");
        if (!out) {
            return false;
        }
        bool failed;
        {
            // The block ends the writer's life before the FILE it writes to is closed.
            BenchWriter writer(out);
            failed = !shape.write(writer);
            writer.Flush();
            // Asked after Flush, so that an error in the final flush counts too. The call stands
            // left of || so that it is made in any case, as with fclose below.
            failed = writer.Failed() || failed;
            file.entries = writer.Entries();
            file.bytes = writer.Bytes();
        }
        failed = fclose(out) != 0 || failed;
        std::error_code error;
        if (!failed) {
            std::filesystem::rename(temporary, file.path, error);
        }
        if (failed || error) {
            return false;
        }
        // Drops the four characters of ".ini": "typical.ini" becomes "typical.gkeyfile.ini". The
        // path must end as BenchFileList builds it.
        std::string variant = file.path.substr(0, file.path.size() - 4) + ".gkeyfile.ini";
        bool changed = false;
        // Needed even for a file without comments, since this pass also counts pastInihLine.
        if (!WriteHashCommentVariant(file.path, variant, &changed, &file.pastInihLine)) {
            return false;
        }
        file.gkeyPath = changed ? variant : file.path;
        // Without a changed byte the variant is a plain copy, so it is removed and GKeyFile reads
        // the file itself.
        if (!changed) {
            std::filesystem::remove(variant, error);
        }
        // A rename error has already returned above, so this can only be an error from removing
        // the variant.
        return !error;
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
        // Fields are parted by single spaces, so a shape's name must not contain one.
        if (file.wine) {
            (void)fprintf(out, "%s %lld %llu\n", file.name.c_str(),
                          static_cast<long long>(file.entries),
                          static_cast<unsigned long long>(file.bytes));
        }
    }
    return fclose(out) == 0;
}
