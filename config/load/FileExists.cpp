/*
 * Looks a path up without opening the file itself, so an unreadable one still counts as existing.
 */
#include "config/load/FileExists.h"

#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

int32_t FileExists(const char *path) {
    if (!path || !*path || strpbrk(path, "*?")) {
        return 0;
    }
#ifdef _WIN32
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    FindClose(search);
    return 1;
#else
    struct stat status;
    // stat follows links, so a dangling symbolic link gives 0.
    return stat(path, &status) == 0 ? 1 : 0;
#endif
}
