#include "config/load/OpenDiskFile.h"

#include "config/load/FileExists.h"

#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Case-insensitive for ASCII letters, as the object namespace compares.
bool StartsWithName(const char *text, const char *name) {
    for (; *name != '\0'; ++text, ++name) {
        char c = *text >= 'a' && *text <= 'z' ? static_cast<char>(*text - 'a' + 'A') : *text;
        if (c != *name) {
            return false;
        }
    }
    return true;
}

// A drive letter followed by a path inside the drive ("C:\qz\x.ini"): not the drive itself
// ("C:", "C:\" is its root folder, which the opened handle refuses).
bool IsPathOnDrive(const char *rest) {
    return IsDriveLetter(rest[0]) && rest[1] == ':' && IsSeparator(rest[2]) && rest[3] != '\0';
}

// A segment made of dots and spaces only ("..", ". ."): Win32 resolves such segments in a
// device-namespace path before it opens it, so one may climb above the drive.
bool HasDotSegment(const char *path) {
    const char *segment = path;
    for (const char *p = path;; ++p) {
        if (*p != '\0' && !IsSeparator(*p)) {
            continue;
        }
        const auto length = static_cast<size_t>(p - segment);
        if (length > 0 && strspn(segment, ". ") == length) {
            return true;
        }
        if (*p == '\0') {
            return false;
        }
        segment = p + 1;
    }
}

// What follows "\\?\" or "\??\" reaches the object namespace directly: only a drive, UNC share
// or volume followed by a path inside it names a file; anything else ("C:",
// "PhysicalDrive0", "GLOBALROOT\Device\...", "COM1", a bare volume) is a device or a volume.
bool IsFileInObjectNamespace(const char *rest) {
    if (IsDriveLetter(rest[0]) && rest[1] == ':') {
        return IsPathOnDrive(rest);
    }
    if (StartsWithName(rest, "UNC") && IsSeparator(rest[3])) {
        return true;
    }
    if (StartsWithName(rest, "VOLUME{")) {
        const char *end = rest;
        while (*end != '\0' && *end != '}') {
            ++end;
        }
        return *end == '}' && IsSeparator(end[1]) && end[2] != '\0';
    }
    return false;
}

// The path forms that name a volume or a device rather than a file: the device namespace
// ("\\.\C:", "\\.\PhysicalDrive0", "\\.\pipe\x", "\\.\COM1") except a file on a drive in it
// ("\\.\C:\qz\x.ini", without dot segments), the object namespace except files in it, and a
// bare drive ("C:", the current folder of a drive).
bool NamesDeviceOrVolume(const char *path) {
    if (IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == '.' && IsSeparator(path[3])) {
        return !IsPathOnDrive(path + 4) || HasDotSegment(path + 6);
    }
    if (IsSeparator(path[0]) && (path[1] == '?' || IsSeparator(path[1])) && path[2] == '?' &&
        IsSeparator(path[3])) {
        return !IsFileInObjectNamespace(path + 4);
    }
    return IsDriveLetter(path[0]) && path[1] == ':' && path[2] == '\0';
}

// A disk file as the opened handle describes itself. Wine reports a block device opened through
// drive Z: as FILE_TYPE_DISK, but refuses the basic information of anything but files and
// folders. (GetFileInformationByHandle would refuse it too, but it also asks for the volume's
// serial number, which under Wine is a round trip to the mount manager: most of a small load.)
bool IsOpenedDiskFile(FILE *stream, uint64_t *size) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    FILE_BASIC_INFO basic;
    FILE_STANDARD_INFO standard;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0 ||
        !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) ||
        standard.Directory || standard.EndOfFile.QuadPart < 0) {
        return false;
    }
    *size = static_cast<uint64_t>(standard.EndOfFile.QuadPart);
    return true;
}
#endif

} // namespace

ConfigStatus OpenDiskFile(const char *path, FILE **stream, uint64_t *size) {
    *stream = nullptr;
    *size = 0;
#ifdef _WIN32
    if (NamesDeviceOrVolume(path)) {
        return kConfigErrAccess;
    }
    FILE *opened = fopen(path, "rb");
    if (!opened) {
        return FileExists(path) ? kConfigErrAccess : kConfigErrNotFound;
    }
    if (!IsOpenedDiskFile(opened, size)) {
        // Only ever read: closing cannot lose anything.
        (void)fclose(opened);
        return kConfigErrAccess;
    }
#else
    // Without O_NONBLOCK, opening a pipe that has no writer waits for one.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return FileExists(path) ? kConfigErrAccess : kConfigErrNotFound;
    }
    struct stat status;
    // Back to blocking reads: O_NONBLOCK was the only status flag set.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        (void)close(fd);
        return kConfigErrAccess;
    }
    FILE *opened = fdopen(fd, "rb");
    if (!opened) {
        (void)close(fd);
        return kConfigErrNoMemory;
    }
    *size = static_cast<uint64_t>(status.st_size);
#endif
    *stream = opened;
    return kConfigOk;
}
