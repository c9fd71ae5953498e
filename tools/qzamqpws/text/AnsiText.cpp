/*
 * Converts between UTF-16 and the ANSI code page, each way with one call that measures and a
 * second that fills a string of that size. Lengths are passed explicitly, so a NUL inside the text
 * is converted like any other character.
 */
#include "tools/qzamqpws/text/AnsiText.h"

#include <windows.h>

namespace qz::tool {

bool ToAnsi(const std::wstring &wide, std::string &ansi) {
    // UTF-8 holds every character but a lone surrogate, and takes no default character.
    const bool utf8 = GetACP() == CP_UTF8;
    const int size = static_cast<int>(wide.size());
    BOOL defaulted = FALSE;
    BOOL *askDefaulted = utf8 ? nullptr : &defaulted;
    DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    int n =
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, askDefaulted);
    // An empty text also measures 0, so the size is what tells it from a failure.
    if (n <= 0 && size > 0) {
        // A lone surrogate under UTF-8: shown as its replacement character.
        defaulted = TRUE;
        flags = 0;
        n = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
    }
    ansi.assign(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_ACP, flags, wide.data(), size, &ansi[0], n, nullptr, askDefaulted);
    }
    // Under UTF-8 the conversion never sets this flag; it is TRUE there only after the retry
    // above.
    return defaulted == FALSE;
}

std::wstring FromAnsi(const std::string &ansi) {
    const int size = static_cast<int>(ansi.size());
    const int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, &wide[0], n);
    }
    return wide;
}

} // namespace qz::tool
