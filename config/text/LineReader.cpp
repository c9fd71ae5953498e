#include "config/text/LineReader.h"

#include "config/base/Heap.h"

#include <cstring>

namespace {

constexpr unsigned char kCr = 13;
constexpr unsigned char kLf = 10;
constexpr unsigned char kNul = 0;

bool IsLineEnd(unsigned char byte) {
    return byte == kCr || byte == kLf || byte == kNul;
}

// Words of the machine's own width: on a 32-bit build a 64-bit word costs two of everything.
using Word = uintptr_t;
constexpr Word kEveryByte = ~Word{0} / 0xFF; // 0x01 in each byte

// Nonzero when one of the bytes of `word` is 0.
Word HasZeroByte(Word word) {
    return (word - kEveryByte) & ~word & (kEveryByte * 0x80);
}

// Nonzero when one of the bytes of `word` is below 14, as every line end is: one test for the
// common word of text alone; only the rare one with a tab or another control byte is looked at
// closely.
Word HasControlByte(Word word) {
    return (word - kEveryByte * 14) & ~word & (kEveryByte * 0x80);
}

bool HasLineEnd(Word word) {
    return HasControlByte(word) != 0 &&
           (HasZeroByte(word) | HasZeroByte(word ^ (kEveryByte * kCr)) |
            HasZeroByte(word ^ (kEveryByte * kLf))) != 0;
}

// Copies the bytes before the first line end among the first `limit` bytes to `out` and returns
// how many they are. A word at a time while no CR, LF or NUL is among its bytes, then byte by
// byte; scanning and copying in one pass spares a second pass (the runtime's memcpy is a byte
// loop on some platforms). Bytes of `out` up to `limit` behind the copied ones may be written.
int32_t CopyTextRun(const unsigned char *bytes, int32_t limit, char *out) {
    constexpr int32_t kWordBytes = sizeof(Word);
    int32_t run = 0;
    for (; run + kWordBytes <= limit; run += kWordBytes) {
        Word word;
        memcpy(&word, bytes + run, sizeof word);
        memcpy(out + run, &word, sizeof word);
        if (HasLineEnd(word)) {
            break;
        }
    }
    while (run < limit && !IsLineEnd(bytes[run])) {
        out[run] = static_cast<char>(bytes[run]);
        ++run;
    }
    return run;
}

// Reads up to `room` bytes to `into`, never past the limit, and counts them: *got of them, 0 at
// the stream's end (or the limit). kConfigOk or the read's failure.
ConfigStatus ReadBytes(LineReader *reader, unsigned char *into, uint32_t room, uint32_t *got) {
    *got = 0;
    if (reader->unreadLimit < room) {
        room = static_cast<uint32_t>(reader->unreadLimit);
    }
    if (room == 0) {
        return kConfigOk;
    }
    ConfigStatus status = reader->read(reader->stream, room, got, into);
    if (status < 0) {
        return status;
    }
    if (*got > room) {
        *got = room;
    }
    reader->unreadLimit -= *got;
    reader->totalRead =
        *got > UINT32_MAX - reader->totalRead ? UINT32_MAX : reader->totalRead + *got;
    return kConfigOk;
}

// Reads the next chunk, never past the limit. At the stream's end (or the limit) it completes a
// line that has `stored` bytes, or else reports the end of the stream.
ConfigStatus RefillChunk(LineReader *reader, int32_t stored, int32_t *endOfStream,
                         int32_t *lineComplete) {
    uint32_t got = 0;
    ConfigStatus status = ReadBytes(reader, reader->chunk, reader->chunkSize, &got);
    if (status < 0) {
        return status;
    }
    reader->cursor = reader->chunk;
    reader->remaining = static_cast<int32_t>(got);
    if (got == 0) {
        if (stored > 0) {
            *lineComplete = 1;
        } else {
            *endOfStream = 1;
        }
    }
    return kConfigOk;
}

LineReader *LineReaderCreateWithChunk(FILE *stream, uint32_t chunkSize, uint64_t limit) {
    // One block, the chunk behind the reader: a load of a small file pays for one block less.
    // The chunk is never read before a read fills it: no need to clear it.
    auto *reader = static_cast<LineReader *>(HeapMalloc(sizeof(LineReader) + chunkSize));
    if (reader == nullptr) {
        return nullptr;
    }
    *reader = LineReader{};
    reader->chunk = reinterpret_cast<unsigned char *>(reader + 1);
    reader->chunkSize = chunkSize;
    reader->stream = stream;
    reader->read = ReadFileChunk;
    reader->unreadLimit = limit;
    reader->cursor = reader->chunk;
    return reader;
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
    return LineReaderCreateWithChunk(stream, kLineReaderChunkSize, kLineReaderNoLimit);
}

LineReader *LineReaderCreateBounded(FILE *stream, uint64_t limit) {
    uint32_t chunkSize =
        limit < kLineReaderLargestChunk ? static_cast<uint32_t>(limit) : kLineReaderLargestChunk;
    return LineReaderCreateWithChunk(stream, chunkSize, limit);
}

void LineReaderDestroy(LineReader *reader) {
    HeapFree(reader);
}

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
            status = RefillChunk(reader, stored, endOfStream, lineComplete);
            if (status < 0 || *endOfStream != 0 || *lineComplete != 0) {
                break;
            }
        }
        if (first) {
            first = false;
            if (IsLineEnd(*reader->cursor) && *reader->cursor != reader->lastTerminator) {
                reader->remaining -= 1;
                reader->cursor += 1;
                continue;
            }
        }
        // The bytes up to the next line end, the room or the chunk's end, in one copy.
        int32_t limit = room - stored < reader->remaining ? room - stored : reader->remaining;
        int32_t run = CopyTextRun(reader->cursor, limit, destination + stored);
        stored += run;
        if (run < limit) {
            reader->lastTerminator = reader->cursor[run];
            *lineComplete = 1;
            run += 1;
        }
        reader->remaining -= run;
        reader->cursor += run;
    }
    destination[stored] = '\0';
    reader->lastStored = stored;
    if (*lineComplete != 0) {
        if (reader->linesCompleted < INT32_MAX) {
            reader->linesCompleted += 1;
        }
        reader->continuing = 0;
    } else if (status == kConfigOk && *endOfStream == 0) {
        reader->continuing = 1;
    }
    return status;
}

ConfigStatus LineReaderPeek(LineReader *reader, uint32_t wanted, const unsigned char **bytes,
                            uint32_t *count) {
    // Before any line, the chunk's bytes start at its first byte: a read that comes back short
    // is followed by more behind it, so that how the reads split the bytes changes nothing.
    auto held = [reader] {
        return reader->remaining > 0 ? static_cast<uint32_t>(reader->remaining) : 0;
    };
    if (reader->cursor == reader->chunk && reader->linesCompleted == 0 && reader->continuing == 0) {
        while (held() < wanted && held() < reader->chunkSize) {
            uint32_t got = 0;
            ConfigStatus status =
                ReadBytes(reader, reader->chunk + held(), reader->chunkSize - held(), &got);
            if (status < 0) {
                return status;
            }
            if (got == 0) {
                break;
            }
            reader->remaining = static_cast<int32_t>(held() + got);
        }
    }
    *bytes = reader->cursor;
    *count = held() < wanted ? held() : wanted;
    return kConfigOk;
}

void LineReaderSkip(LineReader *reader, uint32_t count) {
    if (reader->remaining > 0 && count <= static_cast<uint32_t>(reader->remaining)) {
        reader->remaining -= static_cast<int32_t>(count);
        reader->cursor += count;
    }
}
