#pragma once

#include <string>

namespace qz::tool {

// Text for people, in double quotes: backslash and double quote escaped, tab and line feed as
// \t and \n, other control bytes as \xHH; bytes from 0x80 on as they are (the file's code page).
std::string QuoteText(const char *text);

// A JSON string literal: double quote and backslash escaped, every byte outside 0x20-0x7E as
// its own \u00XX (the reader's text is bytes in an unknown code page, not UTF-8).
std::string JsonString(const char *text);

// A value as INI text: control bytes as \xHH, which the reader decodes back to the same byte.
std::string IniText(const char *text);

} // namespace qz::tool
