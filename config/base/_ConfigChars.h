#pragma once

// Byte classification of the "C" locale, independent of the process locale: bytes from 128 up
// are never whitespace and never change case.

inline bool IsConfigSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline unsigned char ConfigToUpper(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// ConfigToUpper on every byte of a word at once: the sums stay within each byte (a byte below
// 128 plus at most 0x1F), so one byte never carries into the next.
template <typename Word> Word ConfigToUpperWord(Word word) {
    constexpr Word kOnes = static_cast<Word>(~Word{0}) / 0xFF;
    constexpr Word kHighBits = kOnes * 0x80;
    Word low = word & ~kHighBits;
    Word fromA = low + kOnes * (0x80 - 'a');
    Word pastZ = low + kOnes * (0x80 - 'z' - 1);
    Word letters = fromA & ~pastZ & ~word & kHighBits;
    return word ^ (letters >> 2);
}
