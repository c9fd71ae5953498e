#include "support/throwing/osdep/WideToAnsi.h"

#include "support/core/osdep/WideToAnsi.h"
#include "support/throwing/ThrowOnFailure.h"

namespace qz::wyr {

namespace {
// The file and lines a catcher finds stamped on this conversion's WinError, for its sizing and
// its conversion pass. They are the raise-site numbers callers rely on, not lines of this file:
// they stay as they are when the code moves.
constexpr ConversionSite kSite{"osdep/WideToAnsi", 141, 168};
} // namespace

String WideToAnsi(const wchar_t *text, uint32_t n, const char *encoding) {
    String result;
    ThrowOnFailure(WideToAnsiStatus(text, n, encoding, result), kSite);
    return result;
}

} // namespace qz::wyr
