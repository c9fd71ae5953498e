#include "support/throwing/SafeInteger.h"

#include "support/throwing/OutOfRange.h"
#include "support/throwing/WithLocation.h"

namespace qz::wyr {

namespace {
// The file and lines a catcher finds stamped on an OutOfRange from the checked addition and the
// checked doubling. They are the raise-site numbers callers rely on, not lines of this file:
// they stay as they are when the code moves.
constexpr const char *kFile = "SafeInteger";
constexpr int32_t kAddLine = 125;
constexpr int32_t kDoubleLine = 194;
} // namespace

void SafeInteger::Add(uint32_t addend) {
    if (!TryAdd(addend)) {
        RaiseAddOverflow();
    }
}

void SafeInteger::Double() {
    if (!TryDouble()) {
        RaiseDoubleOverflow();
    }
}

void SafeInteger::RaiseAddOverflow() {
    throw exception::WithLocation(exception::OutOfRange(), kFile, kAddLine);
}

void SafeInteger::RaiseDoubleOverflow() {
    throw exception::WithLocation(exception::OutOfRange(), kFile, kDoubleLine);
}

} // namespace qz::wyr
