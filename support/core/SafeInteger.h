#pragma once

#include <cstdint>

namespace qz::wyr {

// Unsigned 32-bit size whose addition and doubling refuse to wrap around.
class SafeInteger {
public:
    explicit SafeInteger(uint32_t value) noexcept : value(value) {}

    // The checks: false on overflow, value unchanged.
    bool TryAdd(uint32_t addend) noexcept;
    bool TryDouble() noexcept;

    uint32_t Value() const noexcept { return value; }

#ifdef __cpp_exceptions
    // The raising checks (support/throwing/SafeInteger.cpp), seen only by code built with
    // exceptions: OutOfRange on overflow, value unchanged.
    void Add(uint32_t addend);
    void Double();

    // The raise sites of Add and Double, for callers that checked with TryAdd or TryDouble.
    [[noreturn]] static void RaiseAddOverflow();
    [[noreturn]] static void RaiseDoubleOverflow();
#endif

private:
    uint32_t value;
};

} // namespace qz::wyr
