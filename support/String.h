#pragma once

#include <cstdint>

#include "support/TaskText.h"

namespace qz::wyr {

class WString;

// Narrow text in one block from the COM task allocator (fields `begin`, `end`, `capacityEnd`).
// A default-constructed or released string owns no block and reads as "".
class String : public TaskText<char> {
public:
    String() noexcept = default;
    // Null is taken as "". Raise OutOfRange or BadAllocation.
    String(const char *text) : TaskText(text) {}
    // The text in the system ANSI code page; raises as WideToAnsi.
    String(const WString &text);
    String(const String &other);
    String(String &&other) noexcept = default;
    String &operator=(String &&other) noexcept = default;
    String &operator=(const String &) = delete;

    // As the zero-terminated constructor without raising: on failure `out` is released and
    // false returned.
    static bool TryCopy(const char *text, String &out) noexcept;

    // Replaces the text with n bytes at `text`, which must not lie inside this string's block
    // except at its start (a no-op). Raises BadAllocation; TryAssign returns false instead, and
    // either way the string is unchanged on failure.
    void assign(const char *text, uint32_t n);
    bool TryAssign(const char *text, uint32_t n) noexcept;
};

} // namespace qz::wyr
