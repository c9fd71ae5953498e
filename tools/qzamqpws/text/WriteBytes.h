#pragma once

#include <cstddef>
#include <cstdio>

namespace qz::tool {

// Writes bytes to an output stream. A short write sets the stream's error flag, which main
// checks once before the program exits, so the result is not looked at here.
inline void WriteBytes(FILE *out, const void *bytes, size_t n) {
    static_cast<void>(std::fwrite(bytes, 1, n, out));
}

} // namespace qz::tool
