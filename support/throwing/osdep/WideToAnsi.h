#pragma once

#include <cstdint>

#include "support/throwing/String.h"

namespace qz::wyr {

// Narrow text in the named encoding ("" is the system ANSI code page) of n UTF-16 units.
// Empty text gives an empty string without looking at the name. Raises InvalidLocale,
// WinError, OutOfRange or BadAllocation.
String WideToAnsi(const wchar_t *text, uint32_t n, const char *encoding);

} // namespace qz::wyr
