#pragma once

#include <cstdint>

#include "support/core/TaskString.h"
#include "support/core/TextStatus.h"

namespace qz::wyr {

// Narrow text in the named encoding ("" is the system ANSI code page) of n UTF-16 units, into
// `out`. Empty text gives an empty string without looking at the name. After a failed system
// pass the thread's last error says why.
TextStatus WideToAnsiStatus(const wchar_t *text, uint32_t n, const char *encoding,
                            TaskString &out) noexcept;

// The same reporting only success: false on any failure, with `out` released.
bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding, TaskString &out) noexcept;

} // namespace qz::wyr
