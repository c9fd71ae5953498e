#pragma once

#include <cstdint>

#include "support/core/TaskText.h"

namespace qz::wyr {

// UTF-16 text in one block from the COM task allocator (fields `begin`, `end`, `capacityEnd`).
// A default-constructed or released string owns no block and reads as L"".
class WString : public TaskText<wchar_t> {
public:
    WString() noexcept = default;
    WString(WString &&other) noexcept = default;
    WString &operator=(WString &&other) noexcept = default;
    WString &operator=(const WString &) = delete;

    // As the zero-terminated constructor without raising: on failure `out` is released and
    // false returned.
    static bool TryCopy(const wchar_t *text, WString &out) noexcept;

    // Equal without regard to case, as CompareNoCase.
    bool operator==(const wchar_t *other) const noexcept;

#ifdef __cpp_exceptions
    // The raising forms (support/throwing/WString.cpp), seen only by code built with exceptions.
    // Null is taken as L"". Raise OutOfRange or BadAllocation.
    WString(const wchar_t *text);
    // Text in the system ANSI code page, null taken as ""; raises as AnsiToWide.
    WString(const char *text);
    WString(const WString &other);
#endif
};

} // namespace qz::wyr
