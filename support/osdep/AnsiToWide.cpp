#include "support/osdep/AnsiToWide.h"

#include <windows.h>

#include "support/osdep/ConvertText.h"

namespace qz::wyr {

namespace {

// The file and lines a catcher finds stamped on this conversion's WinError, for its sizing and
// its conversion pass. They are the raise-site numbers callers rely on, not lines of this file:
// they stay as they are when the code moves.
constexpr ConversionSite kSite{"osdep/AnsiToWide", 136, 167};

int MultiByteToWide(uint32_t codePage, const char *text, int units, wchar_t *block,
                    int count) noexcept {
    return ::MultiByteToWideChar(codePage, 0, text, units, block, count);
}

} // namespace

WString AnsiToWide(const char *text, uint32_t n, const char *encoding) {
    return osdep::ConvertTextOrRaise<WString>(text, n, encoding, MultiByteToWide, kSite);
}

bool TryAnsiToWide(const char *text, uint32_t n, const char *encoding, WString &out) noexcept {
    return osdep::TryConvertText(text, n, encoding, out, MultiByteToWide);
}

} // namespace qz::wyr
