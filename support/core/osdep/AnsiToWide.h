#pragma once

#include <cstdint>

#include "support/core/TaskWString.h"
#include "support/core/TextStatus.h"

namespace qz::wyr {

// UTF-16 of n bytes of narrow text in the named encoding ("" is the system ANSI code page),
// into `out`. Empty text gives an empty string without looking at the name. After a failed
// system pass the thread's last error says why.
TextStatus AnsiToWideStatus(const char *text, uint32_t n, const char *encoding,
                            TaskWString &out) noexcept;

// The same reporting only success: false on any failure, with `out` released.
bool TryAnsiToWide(const char *text, uint32_t n, const char *encoding, TaskWString &out) noexcept;

} // namespace qz::wyr
