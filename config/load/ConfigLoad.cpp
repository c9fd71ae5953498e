#include "config/load/ConfigLoad.h"

#include "config/load/OpenDiskFile.h"
#include "config/load/ReadConfigLines.h"
#include "config/text/LineReader.h"

#include <cstring>

namespace {

bool StartsWith(const unsigned char *bytes, size_t count, const char *mark, size_t length) {
    return count >= length && memcmp(bytes, mark, length) == 0;
}

// LoadConfigStream, reading no more than `size` bytes of the stream: the byte-order mark counts
// among them, and the end of the size is the end of the document.
ConfigStatus LoadBoundedStream(ConfigFile *document, FILE *stream, uint64_t size) {
    if (!document || !stream) {
        return kConfigErrNoMemory;
    }
    unsigned char mark[4];
    size_t count = fread(mark, 1, sizeof mark, stream);
    if (count > size) {
        count = static_cast<size_t>(size);
    }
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
    LineReader *reader = size != kLineReaderNoLimit
                             ? LineReaderCreateBounded(stream, size - static_cast<uint64_t>(skip))
                             : LineReaderCreate(stream);
    if (!reader) {
        return kConfigErrNoMemory;
    }
    ConfigStatus status = ReadConfigLines(document, reader);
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
    // Unbuffered: the seek past the byte-order mark would throw away a buffer filled by the mark's
    // read, and the line reader reads whole chunks of its own.
    (void)setvbuf(stream, nullptr, _IONBF, 0);
    // What the file held when it was opened is the document: a file that grows while it is read
    // is not read for as long as it grows, and one that reports no size is read as empty.
    status = LoadBoundedStream(document, stream, size);
    (void)fclose(stream);
    return status;
}

ConfigStatus LoadConfigStream(ConfigFile *document, FILE *stream) {
    return LoadBoundedStream(document, stream, kLineReaderNoLimit);
}
