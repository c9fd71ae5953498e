#pragma once

#include <cstdint>

// 1 when something (a file or a folder) exists at `path`, else 0. A path with the wildcard
// characters "*" or "?" names no file and gives 0: a search for it would match other files.
int32_t FileExists(const char *path);
