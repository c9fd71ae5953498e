#include "support/core/CheckedSize.h"

namespace qz::wyr {

namespace {
constexpr uint32_t kTopBit = 0x80000000u;
} // namespace

bool CheckedSize::TryAdd(uint32_t addend) noexcept {
    if (addend > ~value) {
        return false;
    }
    value += addend;
    return true;
}

bool CheckedSize::TryDouble() noexcept {
    if ((value & kTopBit) != 0) {
        return false;
    }
    value <<= 1;
    return true;
}

} // namespace qz::wyr
