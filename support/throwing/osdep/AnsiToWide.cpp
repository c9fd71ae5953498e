#include "support/throwing/osdep/AnsiToWide.h"

#include "support/core/osdep/AnsiToWide.h"
#include "support/throwing/ThrowOnFailure.h"

namespace qz::wyr {

namespace {
// The file and lines a catcher finds stamped on this conversion's WinError, for its sizing and
// its conversion pass. They are the raise-site numbers callers rely on, not lines of this file:
// they stay as they are when the code moves.
constexpr ConversionSite kSite{"osdep/AnsiToWide", 136, 167};
} // namespace

WString AnsiToWide(const char *text, uint32_t n, const char *encoding) {
    WString result;
    ThrowOnFailure(AnsiToWideStatus(text, n, encoding, result), kSite);
    return result;
}

} // namespace qz::wyr
