/*
 * Splits a stream into lines, refilling a fixed-size chunk through the reader's read function
 * whenever it is used up. A carriage return, a line feed or a zero byte ends a line, and the
 * second half of a CR LF or LF CR pair is skipped by the next call. The position, last terminator
 * and continuing flag live in the reader, so pairs and long lines may straddle chunks and calls.
 * The stream is not closed here; that stays with the caller.
 */
#include "config/LineReader.h"

#include "config/Heap.h"

namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;
constexpr unsigned char kNul = 0;

bool IsLineEnd(unsigned char byte) {
    return byte == kCr || byte == kLf || byte == kNul;
}

} // namespace

ConfigStatus ReadFileChunk(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    *got = 0;
    if (stream == nullptr) {
        return kConfigErrRead;
    }
    *got = static_cast<uint32_t>(fread(buffer, 1, wanted, stream));
    return ferror(stream) ? kConfigErrRead : kConfigOk;
}

LineReader *LineReaderCreate(FILE *stream) {
    LineReader *reader = static_cast<LineReader *>(HeapCalloc(1, sizeof(LineReader)));
    if (reader == nullptr) {
        return nullptr;
    }
    reader->chunk = static_cast<unsigned char *>(HeapCalloc(kLineReaderChunkSize, 1));
    if (reader->chunk == nullptr) {
        HeapFree(reader);
        return nullptr;
    }
    reader->stream = stream;
    reader->read = ReadFileChunk;
    reader->cursor = reader->chunk;
    return reader;
}

void LineReaderDestroy(LineReader *reader) {
    if (reader == nullptr) {
        return;
    }
    HeapFree(reader->chunk);
    HeapFree(reader);
}

// `destination` must hold room + 1 bytes, as the terminator comes on top. When neither output flag
// is set and the status is kConfigOk, the text is a piece of a longer line and the next call goes
// on with it.
ConfigStatus LineReaderReadLine(LineReader *reader, char *destination, int32_t room,
                                int32_t *endOfStream, int32_t *lineComplete) {
    *endOfStream = 0;
    *lineComplete = 0;
    ConfigStatus status = kConfigOk;
    int32_t stored = 0;
    // The first byte of a new line may be the second half of the previous line's CR LF or LF CR.
    bool first = reader->continuing == 0;
    while (*endOfStream == 0 && *lineComplete == 0 && stored < room) {
        if (reader->remaining <= 0) {
            uint32_t got = 0;
            ConfigStatus readStatus =
                reader->read(reader->stream, kLineReaderChunkSize, &got, reader->chunk);
            if (readStatus < 0) {
                status = readStatus;
                break;
            }
            // A larger count from the read function would carry the cursor past the end of the
            // chunk.
            if (got > kLineReaderChunkSize) {
                got = kLineReaderChunkSize;
            }
            reader->cursor = reader->chunk;
            reader->totalRead =
                got > UINT32_MAX - reader->totalRead ? UINT32_MAX : reader->totalRead + got;
            reader->remaining = static_cast<int32_t>(got);
            if (got == 0) {
                // A last line without a terminator still counts as complete.
                if (stored > 0) {
                    *lineComplete = 1;
                } else {
                    *endOfStream = 1;
                }
                break;
            }
        }
        unsigned char byte = *reader->cursor;
        // For "a", CR, LF, "b" the first call stops at CR. The next meets LF first, unlike the
        // last terminator, and skips it. In "a", LF, LF the second LF is the same byte again and
        // so ends an empty line.
        if (!IsLineEnd(byte)) {
            destination[stored++] = static_cast<char>(byte);
        } else if (!first || byte == reader->lastTerminator) {
            reader->lastTerminator = byte;
            *lineComplete = 1;
        }
        reader->remaining -= 1;
        reader->cursor += 1;
        first = false;
    }
    destination[stored] = '\0';
    if (*lineComplete != 0) {
        if (reader->linesCompleted < INT32_MAX) {
            reader->linesCompleted += 1;
        }
        reader->continuing = 0;
    } else if (status == kConfigOk && *endOfStream == 0) {
        // Tells the next call that its first byte is still inside this line, so a terminator there
        // ends the line instead of being skipped as half of a pair.
        reader->continuing = 1;
    }
    return status;
}
