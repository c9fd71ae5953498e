/*
 * Generates INI text through a BenchWriter. Three loops run until the requested size is reached;
 * they test it only between rounds, so the last round is complete and may pass the size, and a
 * flag keeps them from writing the Service section twice. The two functions without a size put
 * that section last.
 */
#include "bench/HostileFiles.h"

#include "bench/CollidingNames.h"
#include "bench/RealisticFiles.h"

#include <string>

bool WriteCollidingSections(BenchWriter &out, uint64_t bytes) {
    CollidingNames names;
    if (!names.Build()) {
        return false;
    }
    BenchRandom random(bytes + 3);
    bool service = false;
    for (uint32_t section = 0; out.Bytes() < bytes && section < CollidingNames::kCount; ++section) {
        if (!service && out.Bytes() >= bytes / 2) {
            WriteServiceSection(out);
            service = true;
        }
        out.Entry("[" + names.Name(section) + "]\r\n");
        out.Put(KeyLine(random, section + 1));
    }
    // Running out of names before the size is reached also gives false, with the shorter file
    // already written.
    return out.Bytes() >= bytes;
}

void WriteLineRuns(BenchWriter &out, uint64_t bytes) {
    BenchRandom random(bytes + 4);
    out.Put("[Descriptions]\r\n");
    bool service = false;
    for (int64_t run = 1; out.Bytes() < bytes; ++run) {
        if (!service && out.Bytes() >= bytes / 2) {
            out.Put("\r\n");
            WriteServiceSection(out);
            // The service section ended this one, so its header is repeated; otherwise the
            // remaining runs would belong to Service.
            out.Put("[Descriptions]\r\n");
            service = true;
        }
        std::string name = RealisticSectionName(random, run);
        out.Entry(name + " Line1 = " + Sentence(random, 2, 5) + " \r\n");
        out.Entry(name + " Line2 = " + Sentence(random, 1, 4) + "\r\n");
    }
}

void WriteSectionsInTurn(BenchWriter &out, uint64_t bytes) {
    constexpr int64_t kSections = 1000;
    BenchRandom random(bytes + 5);
    std::string names[kSections];
    for (int64_t section = 0; section < kSections; ++section) {
        names[section] = "[" + RealisticSectionName(random, section) + "]\r\n";
    }
    bool service = false;
    for (int64_t line = 0; out.Bytes() < bytes; ++line) {
        if (!service && out.Bytes() >= bytes / 2 && line % kSections == 0) {
            WriteServiceSection(out);
            service = true;
        }
        out.Put(names[line % kSections]);
        WriteKeyLine(out, random, line / kSections + 1);
    }
}

void WriteLineParts(BenchWriter &out, int64_t parts) {
    out.Put("[Notes]\r\n");
    for (int64_t part = 1; part <= parts; ++part) {
        out.Entry("Text Line" + std::to_string(part) + " = part " + std::to_string(part) + " \r\n");
    }
    out.Put("\r\n[Service]\r\nTags = ZentrixDebug\r\n");
}

void WriteLongLine(BenchWriter &out) {
    out.Put("[Data]\r\nBlob = ");
    const int64_t kLine = int64_t{64} << 20;
    std::string block(1 << 16, 'x');
    // Starts at 7, the length of "Blob = ", so the line without its break is exactly 67,108,864
    // bytes; the last block is cut to 65,529.
    for (int64_t written = 7; written < kLine; written += static_cast<int64_t>(block.size())) {
        out.Put(written + static_cast<int64_t>(block.size()) <= kLine
                    ? block
                    : block.substr(0, static_cast<size_t>(kLine - written)));
    }
    out.Entry("\r\n");
    out.Put("\r\n[Service]\r\nTags = ZentrixDebug\r\n");
}
