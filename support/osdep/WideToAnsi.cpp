#include "support/osdep/WideToAnsi.h"

#include <windows.h>

#include "support/osdep/ConvertText.h"

namespace qz::wyr {

namespace {

// The file and lines a catcher finds stamped on this conversion's WinError, for its sizing and
// its conversion pass. They are the raise-site numbers callers rely on, not lines of this file:
// they stay as they are when the code moves.
constexpr ConversionSite kSite{"osdep/WideToAnsi", 141, 168};

// No default character and no used-default flag: unmappable units become the code page's default.
int WideToMultiByte(uint32_t codePage, const wchar_t *text, int units, char *block,
                    int count) noexcept {
    return ::WideCharToMultiByte(codePage, 0, text, units, block, count, nullptr, nullptr);
}

} // namespace

String WideToAnsi(const wchar_t *text, uint32_t n, const char *encoding) {
    return osdep::ConvertTextOrRaise<String>(text, n, encoding, WideToMultiByte, kSite);
}

bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding, String &out) noexcept {
    return osdep::TryConvertText(text, n, encoding, out, WideToMultiByte);
}

} // namespace qz::wyr
