#pragma once

#include <string>

namespace qz::tool {

// `wide` in the ANSI code page, the form the narrow functions and the DLL take, into `ansi`;
// false when the code page cannot hold every character. Such a character becomes the code
// page's default (?), never a best-fit look-alike, which would name another file.
bool ToAnsi(const std::wstring &wide, std::string &ansi);

// `ansi` decoded from the ANSI code page.
std::wstring FromAnsi(const std::string &ansi);

} // namespace qz::tool
