#include "support/WString.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "support/CompareNoCase.h"
#include "support/SafeInteger.h"
#include "support/TaskAlloc.h"
#include "support/TaskFree.h"
#include "support/ThrowOnFailure.h"
#include "support/osdep/AnsiToWide.h"

namespace qz::wyr {

WString::WString(const wchar_t *text) {
    text = text != nullptr ? text : L"";
    ThrowOnFailure(Copy(text, static_cast<uint32_t>(std::wcslen(text)), *this));
}

WString::WString(const char *text)
    : WString(AnsiToWide(text != nullptr ? text : "",
                         text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0, "")) {}

WString::WString(const WString &other) {
    ThrowOnFailure(Copy(other.c_str(), other.length(), *this));
}

WString::WString(WString &&other) noexcept
    : begin(std::exchange(other.begin, nullptr)), end(std::exchange(other.end, nullptr)),
      capacityEnd(std::exchange(other.capacityEnd, nullptr)) {}

WString &WString::operator=(WString &&other) noexcept {
    if (this != &other) {
        release();
        begin = std::exchange(other.begin, nullptr);
        end = std::exchange(other.end, nullptr);
        capacityEnd = std::exchange(other.capacityEnd, nullptr);
    }
    return *this;
}

bool WString::TryCopy(const wchar_t *text, WString &out) noexcept {
    text = text != nullptr ? text : L"";
    if (Copy(text, static_cast<uint32_t>(std::wcslen(text)), out) != TextStatus::kOk) {
        out.release();
        return false;
    }
    return true;
}

WString WString::Adopt(wchar_t *block, uint32_t length, uint32_t capacity) noexcept {
    WString adopted;
    adopted.begin = block;
    adopted.end = block + length;
    adopted.capacityEnd = block + capacity;
    *adopted.end = L'\0';
    return adopted;
}

TextStatus WString::Copy(const wchar_t *text, uint32_t n, WString &out) noexcept {
    SafeInteger size(n);
    if (!size.TryAdd(1)) {
        return TextStatus::kAddOverflow;
    }
    if (!size.TryDouble()) {
        return TextStatus::kDoubleOverflow;
    }
    auto *block = static_cast<wchar_t *>(TryTaskAlloc(size.Value()));
    if (block == nullptr) {
        return TextStatus::kNoMemory;
    }
    std::memcpy(block, text, n * sizeof(wchar_t));
    out = Adopt(block, n, n);
    return TextStatus::kOk;
}

bool WString::operator==(const wchar_t *other) const noexcept {
    return CompareNoCase(begin, other) == 0;
}

void WString::release() noexcept {
    TaskFree(begin);
    begin = nullptr;
    end = nullptr;
    capacityEnd = nullptr;
}

} // namespace qz::wyr
