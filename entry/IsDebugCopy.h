#pragma once

#include <cstdint>

namespace qz::entry {

// Whether the configuration file at `path` describes a debug copy: 1 when its "Service"/"Tags"
// value is "ZentrixDebug" (case ignored), when the file cannot be loaded, when it has no such
// key, or when the value cannot be converted for the comparison; 0 when the value differs, and
// when no document can be made at all. Raises nothing and keeps nothing after it returns.
int32_t IsDebugCopy(const char *path) noexcept;

} // namespace qz::entry
