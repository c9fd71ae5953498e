#pragma once

#include <cstdint>

#include "support/TextStatus.h"

namespace qz::wyr {

// UTF-16 text in one block from the COM task allocator, zero-terminated at `end`. The block
// holds capacity + 1 units. A default-constructed or released string owns no block.
class WString {
public:
    WString() noexcept = default;
    // Null is taken as L"". Raise OutOfRange or BadAllocation.
    WString(const wchar_t *text);
    // Text in the system ANSI code page, null taken as ""; raises as AnsiToWide.
    WString(const char *text);
    WString(const WString &other);
    WString(WString &&other) noexcept;
    WString &operator=(WString &&other) noexcept;
    WString &operator=(const WString &) = delete;
    ~WString() { release(); }

    // As the zero-terminated wide constructor; on failure `out` is released and false returned.
    static bool TryCopy(const wchar_t *text, WString &out) noexcept;
    // Takes a task-allocator block of capacity + 1 units holding `length` units of text.
    static WString Adopt(wchar_t *block, uint32_t length, uint32_t capacity) noexcept;

    // Equal without regard to case, as CompareNoCase.
    bool operator==(const wchar_t *other) const noexcept;

    const wchar_t *c_str() const noexcept { return begin != nullptr ? begin : L""; }
    uint32_t length() const noexcept { return static_cast<uint32_t>(end - begin); }
    uint32_t capacity() const noexcept { return static_cast<uint32_t>(capacityEnd - begin); }

    void release() noexcept;

private:
    static TextStatus Copy(const wchar_t *text, uint32_t n, WString &out) noexcept;

    wchar_t *begin = nullptr;
    wchar_t *end = nullptr;
    wchar_t *capacityEnd = nullptr;
};

} // namespace qz::wyr
