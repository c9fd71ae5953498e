#pragma once

#include <cstdint>

#include "support/throwing/WString.h"

namespace qz::wyr {

// UTF-16 of n bytes of narrow text in the named encoding ("" is the system ANSI code page).
// Empty text gives an empty string without looking at the name. Raises InvalidLocale,
// WinError, OutOfRange or BadAllocation.
WString AnsiToWide(const char *text, uint32_t n, const char *encoding);

} // namespace qz::wyr
