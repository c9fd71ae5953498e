#pragma once

#include <cstdint>

#include "support/core/TaskString.h"

namespace qz::wyr {

class WString;

// Narrow task-allocator text for callers that catch: the constructors and assign raise where
// TaskString's operations return false. Null is taken as "".
class String : public TaskString {
public:
    String() noexcept = default;
    String(String &&other) noexcept = default;
    String &operator=(String &&other) noexcept = default;
    String &operator=(const String &) = delete;
    ~String() = default;

    // A block of exactly the text's length. Raise OutOfRange or BadAllocation.
    String(const char *text);
    String(const String &other);
    // The text in the system ANSI code page; raises as WideToAnsi.
    String(const WString &text);

    // As TryAssign, raising BadAllocation instead of returning false.
    void assign(const char *text, uint32_t n);
};

} // namespace qz::wyr
