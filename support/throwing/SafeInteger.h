#pragma once

#include <cstdint>

#include "support/core/CheckedSize.h"

namespace qz::wyr {

// The checked size for callers that catch: Add and Double raise OutOfRange on overflow, with the
// value unchanged (TryAdd and TryDouble, inherited, return false instead).
class SafeInteger : public CheckedSize {
public:
    using CheckedSize::CheckedSize;

    void Add(uint32_t addend);
    void Double();

    // The raise sites of Add and Double, for callers that checked with TryAdd or TryDouble.
    [[noreturn]] static void RaiseAddOverflow();
    [[noreturn]] static void RaiseDoubleOverflow();
};

} // namespace qz::wyr
