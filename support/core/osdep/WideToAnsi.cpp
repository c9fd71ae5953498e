#include "support/core/osdep/WideToAnsi.h"

#include <windows.h>

#include "support/core/osdep/ConvertText.h"

namespace qz::wyr {

namespace {

// No default character and no used-default flag: unmappable units become the code page's default.
int WideToMultiByte(uint32_t codePage, const wchar_t *text, int units, char *block,
                    int count) noexcept {
    return ::WideCharToMultiByte(codePage, 0, text, units, block, count, nullptr, nullptr);
}

} // namespace

TextStatus WideToAnsiStatus(const wchar_t *text, uint32_t n, const char *encoding,
                            TaskString &out) noexcept {
    return osdep::ConvertText(text, n, encoding, out, WideToMultiByte);
}

bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding,
                   TaskString &out) noexcept {
    return osdep::ReleaseUnlessConverted(WideToAnsiStatus(text, n, encoding, out), out);
}

} // namespace qz::wyr
