#include "config/ConfigLoad.h"

#include "config/FileExists.h"
#include "config/LineReader.h"
#include "config/ReadConfigLines.h"

#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// Only a file on disk is read. A device (a serial port, a console) or a pipe
// can block a read for good, and the caller's thread with it.
#ifdef _WIN32
bool IsDiskFile(FILE *stream) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    return handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK;
}
#else
// Looked at before opening: opening a pipe without a writer already blocks.
// Windows refuses to open a folder as a file; here fopen would succeed.
bool IsPresentButNoRegularFile(const char *path) {
    struct stat status;
    return stat(path, &status) == 0 && !S_ISREG(status.st_mode);
}
#endif

bool StartsWith(const unsigned char *bytes, size_t count, const char *mark, size_t length) {
    return count >= length && memcmp(bytes, mark, length) == 0;
}

} // namespace

ConfigStatus LoadConfigFile(ConfigFile *document, const char *path) {
    if (!path || !*path) {
        return kConfigErrNotFound;
    }
#ifndef _WIN32
    if (IsPresentButNoRegularFile(path)) {
        return kConfigErrAccess;
    }
#endif
    FILE *stream = fopen(path, "rb");
    if (!stream) {
        return FileExists(path) ? kConfigErrAccess : kConfigErrNotFound;
    }
#ifdef _WIN32
    if (!IsDiskFile(stream)) {
        // Only ever read: closing cannot lose anything.
        (void)fclose(stream);
        return kConfigErrAccess;
    }
#endif
    ConfigStatus status = LoadConfigStream(document, stream);
    (void)fclose(stream);
    return status;
}

ConfigStatus LoadConfigStream(ConfigFile *document, FILE *stream) {
    if (!document || !stream) {
        return kConfigErrNoMemory;
    }
    unsigned char mark[4];
    size_t count = fread(mark, 1, sizeof mark, stream);
    if (StartsWith(mark, count, "\xFF\xFE\0\0", 4) || StartsWith(mark, count, "\0\0\xFE\xFF", 4)) {
        return kConfigErrEncoding;
    }
    long skip = StartsWith(mark, count, "\xEF\xBB\xBF", 3) ? 3 : 0;
    if (StartsWith(mark, count, "\xFF\xFE", 2) || StartsWith(mark, count, "\xFE\xFF", 2)) {
        return kConfigErrEncoding;
    }
    if (fseek(stream, skip, SEEK_SET) != 0) {
        return kConfigErrSeek;
    }
    LineReader *reader = LineReaderCreate(stream);
    if (!reader) {
        return kConfigErrNoMemory;
    }
    ConfigStatus status = ReadConfigLines(document, reader);
    LineReaderDestroy(reader);
    return status;
}
