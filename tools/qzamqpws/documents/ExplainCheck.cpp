#include "tools/qzamqpws/documents/ExplainCheck.h"

#include "config/document/ConfigLookup.h"
#include "entry/IsDebugCopy.h"
#include "tools/qzamqpws/arguments/LoadOptions.h"
#include "tools/qzamqpws/documents/DescribeLoadStatus.h"

#include <cstdio>
#include <cstring>

namespace qz::tool {

namespace {

// A file that starts as UTF-16 text without a byte-order mark: in its first bytes (at least
// four) every byte at odd offsets is NUL and one at even offsets is not, or the other way
// round. The reader takes bytes, and a NUL ends a line, so such a file has no Service section.
bool LooksLikeUtf16(const char *path) {
    FILE *file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    unsigned char start[512];
    const size_t n = std::fread(start, 1, sizeof start, file);
    // Only read: closing cannot lose anything.
    static_cast<void>(std::fclose(file));
    bool nulAt[2] = {true, true};
    bool textAt[2] = {false, false};
    for (size_t i = 0; i < n; ++i) {
        nulAt[i % 2] = nulAt[i % 2] && start[i] == 0;
        textAt[i % 2] = textAt[i % 2] || start[i] != 0;
    }
    return n >= 4 && ((nulAt[1] && textAt[0]) || (nulAt[0] && textAt[1]));
}

} // namespace

CheckReading::CheckReading(const char *path) : path_(path) {
    document_ = LoadDocument(path, LoadOptions(), status_);
    if (document_ == nullptr || status_ != kConfigOk) {
        // The DLL counts a file it cannot load as a debug copy; a load that ran out of memory
        // says nothing about the DLL's own load.
        unsure_ = status_ == kConfigErrNoMemory;
        return;
    }
    tagsFound_ = ReadServiceTags(document_, &tags_, &tagsLength_);
    if (tagsFound_ == 0 || tags_ == nullptr) {
        looksUtf16_ = path != nullptr && LooksLikeUtf16(path);
        return;
    }
    line_ = static_cast<long>(document_->lastLineNumber);
    GetConfigValue(document_, "Service", "Tags", &stored_);
    unsure_ = tagsFound_ < 0;
    const entry::TagMatch match = entry::MatchServiceTags(tagsFound_, tags_, tagsLength_);
    unsure_ = unsure_ || match == entry::TagMatch::kNotConverted;
    verdict_ = match == entry::TagMatch::kOtherTag ? 0 : 1;
}

CheckReading::~CheckReading() {
    DestroyConfigFile(document_);
}

void CheckReading::WriteReading(TextWriter &out) const {
    if (status_ != kConfigOk) {
        out.Words("not loadable: ");
        if (path_ == nullptr) {
            out.Words("null path");
        } else if (*path_ == '\0') {
            out.Words("empty path");
        } else {
            out.Words(DescribeLoadStatus(status_));
        }
    } else if ((tagsFound_ == 0 || tags_ == nullptr) && looksUtf16_) {
        out.Words("no Service/Tags: counted as a debug copy (the file looks like UTF-16 without a "
                  "byte-order mark: every other byte is NUL, and the reader takes bytes)");
    } else if (tagsFound_ == 0 || tags_ == nullptr) {
        out.Words(FindSection(document_, "Service") != nullptr
                      ? "no Service/Tags: counted as a debug copy (section Service has no Tags)"
                      : "no Service/Tags: counted as a debug copy (no section Service)");
    } else {
        out.Words(verdict_ == 1 ? "debug copy: Service/Tags is "
                                : "not a debug copy: Service/Tags is ");
        WriteQuoted(out, tags_, tagsLength_, kQuotedBytes);
        out.Words(" (line ");
        out.Number(line_);
        if (tagsFound_ == 1 && std::strcmp(tags_, stored_) != 0) {
            out.Words(", written ");
            WriteStored(out, stored_, kQuotedBytes, true);
        } else if (tagsFound_ < 0) {
            out.Words(", escapes not decoded: ");
            out.Words(DescribeLoadStatus(tagsFound_));
        }
        out.Words(")");
    }
}

bool CheckReading::WriteReason(TextWriter &out, int answer) const {
    // Without a document of its own, or with the comparison cut short by memory, this reading
    // cannot tell a file that changed from a DLL that ran out of memory too.
    const bool noDocument = document_ == nullptr || status_ == kConfigErrNoMemory;
    if (noDocument || (unsure_ && verdict_ != answer)) {
        out.Words("cannot explain: out of memory when reading the file again");
        if (!noDocument) {
            out.Words(" (");
            WriteReading(out);
            out.Words(")");
        }
        return false;
    }
    if (verdict_ == answer) {
        WriteReading(out);
        return true;
    }
    out.Words(answer == 1 ? "debug copy" : "not a debug copy");
    out.Words(": the file changed while it was checked (read again: ");
    WriteReading(out);
    out.Words(")");
    return true;
}

} // namespace qz::tool
