#include "config/load/ConfigLoad.h"

#include "config/load/OpenDiskFile.h"
#include "config/load/ReadConfigLines.h"
#include "config/text/LineReader.h"

#include <cstring>

namespace {

bool StartsWith(const unsigned char *bytes, size_t count, const char *mark, size_t length) {
    return count >= length && memcmp(bytes, mark, length) == 0;
}

// What the document's first bytes say of its encoding: kConfigOk with *skip the bytes of a UTF-8
// byte-order mark (or 0), or kConfigErrEncoding for a UTF-16 or UTF-32 one.
ConfigStatus CheckByteOrderMark(const unsigned char *mark, size_t count, uint32_t *skip) {
    *skip = 0;
    if (StartsWith(mark, count, "\xFF\xFE", 2) || StartsWith(mark, count, "\xFE\xFF", 2) ||
        StartsWith(mark, count, "\0\0\xFE\xFF", 4)) {
        return kConfigErrEncoding;
    }
    *skip = StartsWith(mark, count, "\xEF\xBB\xBF", 3) ? 3 : 0;
    return kConfigOk;
}

// The load of a file on disk, `size` bytes of it: the mark is looked at in the reader's first
// chunk, so that neither a read of its own nor a seek back is needed.
ConfigStatus LoadDiskStream(ConfigFile *document, FILE *stream, uint64_t size) {
    LineReader *reader = document ? LineReaderCreateBounded(stream, size) : nullptr;
    if (!reader) {
        return kConfigErrNoMemory;
    }
    const unsigned char *mark = nullptr;
    uint32_t count = 0;
    uint32_t skip = 0;
    ConfigStatus status = LineReaderPeek(reader, 4, &mark, &count);
    if (status == kConfigOk) {
        status = CheckByteOrderMark(mark, count, &skip);
    }
    if (status == kConfigOk) {
        LineReaderSkip(reader, skip);
        status = ReadConfigLines(document, reader);
    }
    LineReaderDestroy(reader);
    return status;
}

} // namespace

ConfigStatus LoadConfigFile(ConfigFile *document, const char *path) {
    if (!path || !*path) {
        return kConfigErrNotFound;
    }
    FILE *stream = nullptr;
    uint64_t size = 0;
    ConfigStatus status = OpenDiskFile(path, &stream, &size);
    if (status != kConfigOk) {
        return status;
    }
    // Unbuffered: the line reader reads whole chunks of its own.
    (void)setvbuf(stream, nullptr, _IONBF, 0);
    // What the file held when it was opened is the document: a file that grows while it is read
    // is not read for as long as it grows, and one that reports no size is read as empty.
    status = LoadDiskStream(document, stream, size);
    (void)fclose(stream);
    return status;
}

ConfigStatus LoadConfigStream(ConfigFile *document, FILE *stream) {
    if (!document || !stream) {
        return kConfigErrNoMemory;
    }
    unsigned char mark[4];
    size_t count = fread(mark, 1, sizeof mark, stream);
    uint32_t skip = 0;
    ConfigStatus status = CheckByteOrderMark(mark, count, &skip);
    if (status != kConfigOk) {
        return status;
    }
    if (fseek(stream, static_cast<long>(skip), SEEK_SET) != 0) {
        return kConfigErrSeek;
    }
    LineReader *reader = LineReaderCreate(stream);
    if (!reader) {
        return kConfigErrNoMemory;
    }
    status = ReadConfigLines(document, reader);
    LineReaderDestroy(reader);
    return status;
}
