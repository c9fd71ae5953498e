#include "tools/qzamqpws/ExplainCheck.h"

#include "config/document/ConfigLookup.h"
#include "entry/IsDebugCopy.h"
#include "tools/qzamqpws/DescribeLoadStatus.h"
#include "tools/qzamqpws/LoadOptions.h"

#include <cstring>

namespace qz::tool {

CheckReading::CheckReading(const char *path) : path_(path) {
    document_ = LoadDocument(path, LoadOptions(), status_);
    if (document_ == nullptr || status_ != kConfigOk) {
        // The DLL counts a file it cannot load as a debug copy; a load that ran out of memory
        // says nothing about the DLL's own load.
        unsure_ = status_ == kConfigErrNoMemory;
        return;
    }
    tagsFound_ = ReadServiceTags(document_, &tags_);
    if (tagsFound_ == 0 || tags_ == nullptr) {
        return;
    }
    line_ = static_cast<long>(document_->lastLineNumber);
    GetConfigValue(document_, "Service", "Tags", &stored_);
    unsure_ = tagsFound_ < 0;
    const entry::TagMatch match = entry::MatchDebugTag(tags_);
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
    } else if (tagsFound_ == 0 || tags_ == nullptr) {
        out.Words(FindSection(document_, "Service") != nullptr
                      ? "no Service/Tags: counted as a debug copy (section Service has no Tags)"
                      : "no Service/Tags: counted as a debug copy (no section Service)");
    } else {
        out.Words(verdict_ == 1 ? "debug copy: Service/Tags is "
                                : "not a debug copy: Service/Tags is ");
        WriteQuoted(out, tags_, kQuotedBytes);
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
