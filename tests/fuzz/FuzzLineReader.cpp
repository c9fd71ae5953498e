// Reads a stream line by line as the loader does (a line that fills the room is continued with
// more room), with rooms, chunk sizes and a failing read chosen by the input, and compares the
// lines with the file's lines.

#include "config/text/LineReader.h"

#include "tests/fuzz/FuzzSupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// How the replaced read function serves the current input: chunks of at most `chunkSize`
// bytes, and a read error at call `failAt` (never when negative).
struct ChunkPlan {
    uint32_t chunkSize;
    int32_t failAt;
    int32_t calls;
};
ChunkPlan plan;

ConfigStatus ReadPlannedChunk(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    *got = 0;
    if (plan.calls++ == plan.failAt) {
        return kConfigErrRead;
    }
    Require(wanted == kLineReaderChunkSize);
    *got = static_cast<uint32_t>(
        fread(buffer, 1, wanted < plan.chunkSize ? wanted : plan.chunkSize, stream));
    return kConfigOk;
}

struct ReadResult {
    ConfigStatus status;
    std::string text;
    int32_t endOfStream;
    int32_t complete;
};

// One call with a destination of exactly room + 1 bytes.
ReadResult ReadOnce(LineReader *reader, int32_t room) {
    std::vector<char> destination(static_cast<size_t>(room) + 1, '\x7F');
    ReadResult result;
    result.endOfStream = -1;
    result.complete = -1;
    result.status =
        LineReaderReadLine(reader, destination.data(), room, &result.endOfStream, &result.complete);
    const void *end = memchr(destination.data(), '\0', destination.size());
    Require(end != nullptr);
    result.text.assign(destination.data(),
                       static_cast<size_t>(static_cast<const char *>(end) - destination.data()));
    Require(result.endOfStream == 0 || result.endOfStream == 1);
    Require(result.complete == 0 || result.complete == 1);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 4) {
        return 0;
    }
    int32_t firstRoom = 1 + data[0] % 32;
    int32_t continuationRoom = 1 + data[2] % 32;
    plan.chunkSize = data[1] < 200 ? 1 + data[1] % 40 : kLineReaderChunkSize;
    plan.failAt = (data[3] & 0x80) ? (data[3] & 0x7F) : -1;
    plan.calls = 0;
    std::string bytes(reinterpret_cast<const char *>(data) + 4, size - 4);
    std::vector<std::string> expected = ReferenceLines(bytes);

    MemoryStream stream(bytes);
    LineReader *reader = LineReaderCreate(stream.get());
    Require(reader != nullptr);
    reader->read = ReadPlannedChunk;

    std::vector<std::string> lines;
    std::string line;
    bool failed = false;
    for (;;) {
        int32_t room = line.empty() ? firstRoom : continuationRoom;
        int32_t linesBefore = reader->linesCompleted;
        ReadResult result = ReadOnce(reader, room);
        Require(result.text.size() <= static_cast<size_t>(room));
        if (result.status < 0) {
            Require(result.status == kConfigErrRead && !result.endOfStream && !result.complete);
            Require(reader->linesCompleted == linesBefore);
            failed = true;
            break;
        }
        Require(result.status == kConfigOk && !(result.endOfStream && result.complete));
        // Stopping short of the room takes a line end or the end of the stream, and a full room
        // stops before either.
        bool full = result.text.size() == static_cast<size_t>(room);
        Require(full == (!result.endOfStream && !result.complete));
        line += result.text;
        if (result.complete) {
            lines.push_back(line);
            line.clear();
            Require(reader->linesCompleted == static_cast<int32_t>(lines.size()));
        } else if (result.endOfStream) {
            Require(result.text.empty());
            // The loader keeps an unfinished last line that filled the room exactly.
            if (!line.empty()) {
                lines.push_back(line);
            }
            break;
        }
    }
    Require(lines.size() <= expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        Require(lines[i] == expected[i]);
    }
    if (!failed) {
        Require(lines == expected);
        Require(reader->totalRead == bytes.size());
        plan.failAt = -1;
        ReadResult again = ReadOnce(reader, firstRoom);
        Require(again.status == kConfigOk && again.endOfStream && again.text.empty());
    }
    LineReaderDestroy(reader);
    return 0;
}
