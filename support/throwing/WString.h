#pragma once

#include "support/core/TaskWString.h"

namespace qz::wyr {

// UTF-16 task-allocator text for callers that catch: the constructors raise where TaskWString's
// operations return false. Null is taken as L"" (as "" for narrow text).
class WString : public TaskWString {
public:
    WString() noexcept = default;
    WString(WString &&other) noexcept = default;
    WString &operator=(WString &&other) noexcept = default;
    WString &operator=(const WString &) = delete;
    ~WString() = default;

    // A block of exactly the text's length. Raise OutOfRange or BadAllocation.
    WString(const wchar_t *text);
    WString(const WString &other);
    // Text in the system ANSI code page; raises as AnsiToWide.
    WString(const char *text);
};

} // namespace qz::wyr
