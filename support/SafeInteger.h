#pragma once

#include <cstdint>

namespace qz::wyr {

// Unsigned 32-bit size whose addition and doubling refuse to wrap around.
class SafeInteger {
public:
    explicit SafeInteger(uint32_t value) noexcept : value(value) {}

    // Raise OutOfRange on overflow and leave the value unchanged.
    void Add(uint32_t addend);
    void Double();

    // The same checks without raising: false on overflow, value unchanged.
    bool TryAdd(uint32_t addend) noexcept;
    bool TryDouble() noexcept;

    uint32_t Value() const noexcept { return value; }

    // The raise sites of Add and Double, for callers that checked with TryAdd or TryDouble.
    [[noreturn]] static void RaiseAddOverflow();
    [[noreturn]] static void RaiseDoubleOverflow();

private:
    uint32_t value;
};

} // namespace qz::wyr
