#include "support/String.h"

#include <cstring>
#include <utility>

#include "support/SafeInteger.h"
#include "support/TaskAlloc.h"
#include "support/TaskFree.h"
#include "support/TaskRealloc.h"
#include "support/ThrowOnFailure.h"
#include "support/WString.h"
#include "support/osdep/WideToAnsi.h"

namespace qz::wyr {

String::String(const char *text) {
    text = text != nullptr ? text : "";
    ThrowOnFailure(Copy(text, static_cast<uint32_t>(std::strlen(text)), *this));
}

String::String(const WString &text) : String(WideToAnsi(text.c_str(), text.length(), "")) {}

String::String(const String &other) {
    ThrowOnFailure(Copy(other.c_str(), other.length(), *this));
}

String::String(String &&other) noexcept
    : begin(std::exchange(other.begin, nullptr)), end(std::exchange(other.end, nullptr)),
      capacityEnd(std::exchange(other.capacityEnd, nullptr)) {}

String &String::operator=(String &&other) noexcept {
    if (this != &other) {
        release();
        begin = std::exchange(other.begin, nullptr);
        end = std::exchange(other.end, nullptr);
        capacityEnd = std::exchange(other.capacityEnd, nullptr);
    }
    return *this;
}

bool String::TryCopy(const char *text, String &out) noexcept {
    text = text != nullptr ? text : "";
    if (Copy(text, static_cast<uint32_t>(std::strlen(text)), out) != TextStatus::kOk) {
        out.release();
        return false;
    }
    return true;
}

String String::Adopt(char *block, uint32_t length, uint32_t capacity) noexcept {
    String adopted;
    adopted.begin = block;
    adopted.end = block + length;
    adopted.capacityEnd = block + capacity;
    *adopted.end = '\0';
    return adopted;
}

TextStatus String::Copy(const char *text, uint32_t n, String &out) noexcept {
    SafeInteger size(n);
    if (!size.TryAdd(1)) {
        return TextStatus::kAddOverflow;
    }
    auto *block = static_cast<char *>(TryTaskAlloc(size.Value()));
    if (block == nullptr) {
        return TextStatus::kNoMemory;
    }
    std::memcpy(block, text, n);
    out = Adopt(block, n, n);
    return TextStatus::kOk;
}

void String::assign(const char *text, uint32_t n) {
    if (!TryAssign(text, n)) {
        ThrowOnFailure(TextStatus::kNoMemory);
    }
}

bool String::TryAssign(const char *text, uint32_t n) noexcept {
    if (text == begin) {
        return true;
    }
    if (text == nullptr) {
        text = "";
        n = 0;
    }
    // Keep the block while the text fills at least half of it.
    const uint32_t oldCapacity = capacity();
    if (begin == nullptr || n > oldCapacity || oldCapacity - n > n) {
        SafeInteger size(n);
        if (!size.TryAdd(1)) {
            return false;
        }
        auto *block = static_cast<char *>(TryTaskRealloc(begin, size.Value()));
        if (block == nullptr) {
            return false;
        }
        begin = block;
        capacityEnd = block + n;
    }
    std::memcpy(begin, text, n);
    end = begin + n;
    *end = '\0';
    return true;
}

void String::release() noexcept {
    TaskFree(begin);
    begin = nullptr;
    end = nullptr;
    capacityEnd = nullptr;
}

} // namespace qz::wyr
