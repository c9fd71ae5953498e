#include "entry/IsDebugCopy.h"

#include <cstring>

#include "config/document/ConfigFile.h"
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "support/core/CompareNoCase.h"
#include "support/core/TaskWString.h"
#include "support/core/osdep/AnsiToWide.h"

namespace qz::entry {

namespace {

const wchar_t kDebugTag[] = L"ZentrixDebug";
constexpr uint32_t kDebugTagLength = sizeof kDebugTag / sizeof kDebugTag[0] - 1;

} // namespace

// A comparison that fails counts as a match (CompareNoCase gives 0).
TagMatch MatchDebugTag(const char *text, size_t length) noexcept {
    wyr::TaskWString wide;
    if (length > UINT32_MAX || !wyr::TryAnsiToWide(text, static_cast<uint32_t>(length), "", wide)) {
        return TagMatch::kNotConverted;
    }
    // CompareStringW passes over characters without sort weight (a soft hyphen, U+00AD): only a
    // text of the tag's length, which case never changes, can equal it. The length counts a
    // decoded NUL too, where the comparison stops: a text of the tag's length that holds one
    // compares fewer characters than the tag has, and no character stands for two of its letters.
    if (wide.length() != kDebugTagLength) {
        return TagMatch::kOtherTag;
    }
    return wyr::CompareNoCase(wide.c_str(), kDebugTag) == 0 ? TagMatch::kDebugTag
                                                            : TagMatch::kOtherTag;
}

TagMatch MatchServiceTags(int32_t found, const char *text, size_t length) noexcept {
    // Undecoded, a text without a backslash is what decoding would make of it; one with a
    // backslash may decode to the tag or not, so it counts as every other failure does.
    if (found < 0 && std::memchr(text, '\\', length) != nullptr) {
        return TagMatch::kNotDecoded;
    }
    return MatchDebugTag(text, length);
}

int32_t IsDebugCopy(const char *path) noexcept {
    ConfigFile *document = CreateConfigFile();
    if (document == nullptr) {
        return 0;
    }
    int32_t result = 1;
    // One lookup and no walk over the names: the sort would cost more than it saves.
    document->flags |= kConfigLookupOnly;
    if (LoadConfigFile(document, path) == kConfigOk) {
        // Found: the decoded text; decoding failed: the stored text; absent: null.
        const char *tags = nullptr;
        size_t length = 0;
        const int32_t found = ReadServiceTags(document, &tags, &length);
        if (found != 0 && tags != nullptr) {
            result = MatchServiceTags(found, tags, length) == TagMatch::kOtherTag ? 0 : 1;
        }
    }
    DestroyConfigFile(document);
    return result;
}

} // namespace qz::entry
