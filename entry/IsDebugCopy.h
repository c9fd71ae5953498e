#pragma once

#include <cstddef>
#include <cstdint>

namespace qz::entry {

// Whether the configuration file at `path` describes a debug copy: 1 when its "Service"/"Tags"
// value is "ZentrixDebug" (case ignored), when the file cannot be loaded, when it has no such
// key, or when the value cannot be converted or decoded for the comparison; 0 when the value
// differs, and when no document can be made at all. Raises nothing and keeps nothing after it
// returns.
int32_t IsDebugCopy(const char *path) noexcept;

// How a Service/Tags text of `length` bytes compares with "ZentrixDebug" (case ignored). The
// check counts kNotConverted, a text the comparison could not take, and kNotDecoded, a stored
// text whose escapes could not be decoded for want of memory, as a debug copy; callers that
// explain the answer tell them apart from a match.
enum class TagMatch { kDebugTag, kOtherTag, kNotConverted, kNotDecoded };
TagMatch MatchDebugTag(const char *text, size_t length) noexcept;

// The text that ReadServiceTags gave (`found` its result, 1 or negative) as the check compares
// it: the decoded text; or, when decoding failed, the stored text, which stands for its decoded
// form only when it holds no backslash (kNotDecoded otherwise).
TagMatch MatchServiceTags(int32_t found, const char *text, size_t length) noexcept;

} // namespace qz::entry
