#pragma once

namespace qz::wyr {

// Compares two zero-terminated wide strings without regard to case in the user's default
// locale: -1, 0 or 1. Null is taken as the empty string; a failed comparison gives 0.
int CompareNoCase(const wchar_t *a, const wchar_t *b) noexcept;

} // namespace qz::wyr
