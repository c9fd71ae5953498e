#include "tools/qzamqpws/ExplainCheck.h"

#include "config/ConfigLookup.h"
#include "tools/qzamqpws/DescribeLoadStatus.h"
#include "tools/qzamqpws/Escape.h"
#include "tools/qzamqpws/LoadOptions.h"

#include <cstring>

namespace qz::tool {

namespace {

std::string ExplainTags(ConfigFile *document, int result) {
    const char *stored = nullptr;
    if (GetConfigValue(document, "Service", "Tags", &stored) != 1) {
        return FindSection(document, "Service") != nullptr
                   ? "no Service/Tags: counted as a debug copy (section Service has no Tags)"
                   : "no Service/Tags: counted as a debug copy (no section Service)";
    }
    const long line = static_cast<long>(document->lastLineNumber);
    const char *decoded = nullptr;
    const int32_t status = GetDecodedValue(document, "Service", "Tags", &decoded);
    // The verdict is the DLL's; the words only say what it compared.
    std::string words = result == 1 ? "debug copy: " : "not a debug copy: ";
    words += "Service/Tags is " + QuoteText(status == 1 ? decoded : stored);
    words += " (line " + std::to_string(line);
    if (status == 1 && std::strcmp(decoded, stored) != 0) {
        words += ", written " + QuoteText(stored);
    } else if (status < 0) {
        words += std::string(", escapes not decoded: ") + DescribeLoadStatus(status);
    }
    return words + ")";
}

} // namespace

std::string ExplainCheck(const char *path, int result) {
    if (path == nullptr) {
        return "not loadable: null path";
    }
    if (*path == '\0') {
        return "not loadable: empty path";
    }
    ConfigStatus status = kConfigOk;
    ConfigFile *document = LoadDocument(path, LoadOptions(), status);
    std::string words;
    if (document == nullptr) {
        words = "cannot explain: out of memory";
    } else if (status != kConfigOk) {
        words = std::string("not loadable: ") + DescribeLoadStatus(status);
    } else {
        words = ExplainTags(document, result);
    }
    DestroyConfigFile(document);
    return words;
}

} // namespace qz::tool
