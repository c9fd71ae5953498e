#pragma once

#include <cstdint>

#include "support/core/TaskText.h"

namespace qz::wyr {

class WString;

// Narrow text in one block from the COM task allocator (fields `begin`, `end`, `capacityEnd`).
// A default-constructed or released string owns no block and reads as "".
class String : public TaskText<char> {
public:
    String() noexcept = default;
    String(String &&other) noexcept = default;
    String &operator=(String &&other) noexcept = default;
    String &operator=(const String &) = delete;

    // As the zero-terminated constructor without raising: on failure `out` is released and
    // false returned.
    static bool TryCopy(const char *text, String &out) noexcept;

    // Replaces the text with n bytes at `text` (null taken as ""), which must not lie inside
    // this string's block except at its start (a no-op). False when memory runs out, with the
    // string unchanged.
    bool TryAssign(const char *text, uint32_t n) noexcept;

#ifdef __cpp_exceptions
    // The raising forms (support/throwing/String.cpp), seen only by code built with exceptions.
    // Null is taken as "". Raise OutOfRange or BadAllocation.
    String(const char *text);
    // The text in the system ANSI code page; raises as WideToAnsi.
    String(const WString &text);
    String(const String &other);
    // As TryAssign, raising BadAllocation instead of returning false.
    void assign(const char *text, uint32_t n);
#endif
};

} // namespace qz::wyr
