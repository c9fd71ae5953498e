#pragma once

// A Win32 error in words, shared by qzamqpws and qzhostsvc so that both programs show every
// error alike: its number, which `sc` users know, and the system's text for it.

#include <windows.h>

#include <string>

namespace qz::tools {

// The system's text for a Win32 error code, in one line; empty when the system has none.
inline std::string Win32ErrorMessage(DWORD code) {
    char text[512];
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    // The system's texts end in a line break, which has no place inside one line.
    while (length > 0 &&
           (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ')) {
        --length;
    }
    return std::string(text, length);
}

// "error N: TEXT" (or "error N" when the system has no text).
inline std::string Win32ErrorText(DWORD code) {
    const std::string message = Win32ErrorMessage(code);
    const std::string words = "error " + std::to_string(code);
    return message.empty() ? words : words + ": " + message;
}

} // namespace qz::tools
