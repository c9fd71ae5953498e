#pragma once

#include <cstdint>

namespace qz::entry {

// Whether the configuration file at `path` describes a debug copy: 1 when its "Service"/"Tags"
// value is "ZentrixDebug" (case ignored), when the file cannot be loaded, when it has no such
// key, or when the value cannot be converted for the comparison; 0 when the value differs, and
// when no document can be made at all. Raises nothing and keeps nothing after it returns.
int32_t IsDebugCopy(const char *path) noexcept;

// How a Service/Tags text compares with "ZentrixDebug" (case ignored). The check counts
// kNotConverted, a text the comparison could not take, as a debug copy; callers that explain
// the answer tell it apart from a match.
enum class TagMatch { kDebugTag, kOtherTag, kNotConverted };
TagMatch MatchDebugTag(const char *text) noexcept;

} // namespace qz::entry
