#pragma once

#include <cstdint>

namespace qz::wyr {

// Unsigned 32-bit size whose addition and doubling refuse to wrap around.
class CheckedSize {
public:
    explicit CheckedSize(uint32_t value) noexcept : value(value) {}

    // The checks: false on overflow, value unchanged.
    bool TryAdd(uint32_t addend) noexcept;
    bool TryDouble() noexcept;

    uint32_t Value() const noexcept { return value; }

private:
    uint32_t value;
};

} // namespace qz::wyr
