#include "support/core/osdep/AnsiToWide.h"

#include <windows.h>

#include "support/core/osdep/ConvertText.h"

namespace qz::wyr {

namespace {

int MultiByteToWide(uint32_t codePage, const char *text, int units, wchar_t *block,
                    int count) noexcept {
    // Flags of 0 leave MB_ERR_INVALID_CHARS off, so malformed bytes do not fail the call.
    return ::MultiByteToWideChar(codePage, 0, text, units, block, count);
}

} // namespace

TextStatus AnsiToWideStatus(const char *text, uint32_t n, const char *encoding,
                            TaskWString &out) noexcept {
    return osdep::ConvertText(text, n, encoding, out, MultiByteToWide);
}

bool TryAnsiToWide(const char *text, uint32_t n, const char *encoding, TaskWString &out) noexcept {
    return osdep::ReleaseUnlessConverted(AnsiToWideStatus(text, n, encoding, out), out);
}

} // namespace qz::wyr
