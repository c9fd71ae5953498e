#pragma once

// Byte classification of the "C" locale, independent of the process locale: bytes from 128 up
// are never whitespace and never change case.

inline bool IsConfigSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline unsigned char ConfigToUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}
