#pragma once

#include <cstdint>

namespace qz::wyr::osdep {

// How much of a system message text of `count` chars to keep: everything before the char
// that precedes the first carriage return ("File not found.\r\n" keeps "File not found"),
// nothing when the text starts with one, all of it when it has none.
uint32_t SystemMessageLength(const char *text, uint32_t count) noexcept;

} // namespace qz::wyr::osdep
