#include "config/text/LineReader.h"

#include "tests/common/TempStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace {

using namespace std::string_literals;

// Ignores the wanted count, so the reader has to refill for each byte and the halves of a CR LF
// pair arrive in separate chunks.
ConfigStatus ReadOneByte(FILE *stream, uint32_t, uint32_t *got, void *buffer) {
    return ReadFileChunk(stream, 1, got, buffer);
}

// Reads normally, then fails where the stream ends, claiming bytes it did not deliver.
ConfigStatus ReadThenFail(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    ConfigStatus status = ReadFileChunk(stream, wanted, got, buffer);
    // An OK status with a count of 0 marks the end of the stream. The 99 is a false count that the
    // reader must not add to totalRead or turn into text.
    if (status == kConfigOk && *got == 0) {
        *got = 99;
        return kConfigErrRead;
    }
    return status;
}

// The entries of text and numbers belong together by index. The status is that of the last reader
// call, or kConfigOk if none was made.
struct Lines {
    std::vector<std::string> text;
    std::vector<int32_t> numbers;
    ConfigStatus status = kConfigOk;
};

// Reads every line the way the loader does: a line that does not fit makes the buffer twice as
// large and the call goes on at the NUL behind the text so far. Every buffer has the exact size
// the reader is told about, so that a write past it shows.
Lines ReadAll(const std::string &bytes, LineReadFunction read, int32_t room) {
    Lines lines;
    FilePtr file = TempStream(bytes);
    LineReader *reader = LineReaderCreate(file.get());
    if (file == nullptr || reader == nullptr) {
        ADD_FAILURE() << "no stream or reader";
        LineReaderDestroy(reader);
        return lines;
    }
    reader->read = read;
    // The room counts text only; the extra byte is for the NUL the reader writes behind it.
    size_t size = static_cast<size_t>(room) + 1;
    std::vector<char> buffer(size);
    for (;;) {
        int32_t end = 0, complete = 0;
        lines.status = LineReaderReadLine(reader, buffer.data(), room, &end, &complete);
        // An end reported by the first call for a line means that nothing was left to store, so no
        // entry is added.
        if (lines.status < 0 || end != 0) {
            break;
        }
        int32_t number = reader->linesCompleted;
        while (complete == 0 && end == 0) {
            std::vector<char> bigger(2 * size);
            memcpy(bigger.data(), buffer.data(), size);
            buffer.swap(bigger);
            lines.status = LineReaderReadLine(reader, buffer.data() + size - 1,
                                              static_cast<int32_t>(size), &end, &complete);
            size *= 2;
            if (lines.status < 0) {
                break;
            }
            // When the last line exactly fills the room, the next call reports the end and
            // completes nothing, so the counter is one short. For "abc" with room 1 the calls
            // store "a", "bc" and nothing; linesCompleted stays 0 and the line gets number 1.
            number = end != 0 ? reader->linesCompleted + 1 : reader->linesCompleted;
        }
        if (lines.status < 0) {
            break;
        }
        lines.text.push_back(buffer.data());
        lines.numbers.push_back(number);
        // The end came from a continuation call, so the line just stored was the last one.
        if (end != 0) {
            break;
        }
    }
    LineReaderDestroy(reader);
    return lines;
}

// Each number is the count of lines completed once the line at the same index is read, starting at
// 1.
struct LineCase {
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<int32_t> numbers;
};

TEST(LineReaderTest, LineEndsAndPairs) {
    const LineCase cases[] = {
        {"a\r\nb\r\n", {"a", "b"}, {1, 2}},
        {"a\n\rb", {"a", "b"}, {1, 2}},
        {"a\nb", {"a", "b"}, {1, 2}},
        {"a\rb", {"a", "b"}, {1, 2}},
        {"a\0b"s, {"a", "b"}, {1, 2}},
        {"a\n\nb", {"a", "", "b"}, {1, 2, 3}},
        {"a\r\rb", {"a", "", "b"}, {1, 2, 3}},
        {"a\0\0b"s, {"a", "", "b"}, {1, 2, 3}},
        {"a\r\n\r\nb", {"a", "", "b"}, {1, 2, 3}},
        {"a\n\r\n", {"a", ""}, {1, 2}},
        // Any two different line ends in a row are one end, NUL among them.
        {"a\r\0b"s, {"a", "b"}, {1, 2}},
        {"a\0\rb"s, {"a", "b"}, {1, 2}},
        {"a\n\0b"s, {"a", "b"}, {1, 2}},
        {"a\0\nb"s, {"a", "b"}, {1, 2}},
        {"a\r\n\nb", {"a", "", "b"}, {1, 2, 3}}, // a third end after a pair ends an empty line
        // The previous terminator starts as NUL: a leading CR or LF is skipped, a NUL is not.
        {"\na", {"a"}, {1}},
        {"\ra", {"a"}, {1}},
        {"\n", {}, {}},
        {"\0a"s, {"", "a"}, {1, 2}},
        {"\r\na", {"", "a"}, {1, 2}},
        {"abc", {"abc"}, {1}},
        {"", {}, {}},
        {"a\r", {"a"}, {1}},
        {"\xff\x80 x\t\v", {"\xff\x80 x\t\v"}, {1}},
    };
    const struct {
        const char *name;
        LineReadFunction read;
    } readers[] = {{"chunks", ReadFileChunk}, {"single bytes", ReadOneByte}};
    for (const LineCase &c : cases) {
        for (const auto &r : readers) {
            for (int32_t room : {1, 2, 255}) {
                SCOPED_TRACE(testing::Message() << testing::PrintToString(c.bytes) << " read as "
                                                << r.name << ", room " << room);
                Lines lines = ReadAll(c.bytes, r.read, room);
                EXPECT_EQ(lines.status, kConfigOk);
                EXPECT_EQ(lines.text, c.lines);
                EXPECT_EQ(lines.numbers, c.numbers);
            }
        }
    }
}

// With 2083 bytes and CR LF, the CR is the last byte of the first chunk and the LF opens the
// second; with 2084 the CR itself opens the second chunk. Lengths 4167 and 4168 repeat this one
// chunk later.
TEST(LineReaderTest, LinesAcrossChunkBoundaries) {
    // Lengths around one chunk of 2084 bytes put the line end, or half of a CR LF pair, on
    // either side of a chunk boundary.
    const int32_t lengths[] = {2082, 2083, 2084, 2085, 4167, 4168, 5000};
    // Three numbers mean that an empty line stands between the long line and "y"; `second` says
    // that a "y" line is expected at all.
    const struct {
        std::string suffix;
        std::vector<int32_t> numbers;
        bool second;
    } ends[] = {{"", {1}, false},        {"\n", {1}, false},        {"\r\n", {1}, false},
                {"\r\ny", {1, 2}, true}, {"\n\ry\n", {1, 2}, true}, {"\n\ny", {1, 2, 3}, true}};
    for (int32_t length : lengths) {
        for (const auto &e : ends) {
            SCOPED_TRACE(testing::Message()
                         << length << " bytes and " << testing::PrintToString(e.suffix));
            std::string line(length, 'x');
            std::vector<std::string> expected{line};
            if (e.numbers.size() == 3) {
                expected.push_back("");
            }
            if (e.second) {
                expected.push_back("y");
            }
            Lines lines = ReadAll(line + e.suffix, ReadFileChunk, 255);
            EXPECT_EQ(lines.status, kConfigOk);
            EXPECT_EQ(lines.text, expected);
            EXPECT_EQ(lines.numbers, e.numbers);
        }
    }
}

// The reader's rules applied to one byte at a time, over a string.
struct LineModel {
    std::string bytes;
    size_t at = 0;
    // Compared only with the first byte of a fresh line: a different terminator there is the
    // second half of a pair, while the same one ends an empty line.
    int32_t lastTerminator = 0;
    bool continuing = false;
    int32_t linesCompleted = 0;

    std::string ReadLine(int32_t room, int32_t *end, int32_t *complete) {
        *end = 0;
        *complete = 0;
        std::string text;
        bool first = !continuing;
        // The room is tested before the next byte is taken. With room 3 and "abc\n" the call
        // returns "abc" with both flags 0 and leaves the LF for the next call.
        while (*end == 0 && *complete == 0 && static_cast<int32_t>(text.size()) < room) {
            // Only text stored by this call makes the last line complete. If an earlier call took
            // all of it, this one reports the end and linesCompleted does not move.
            if (at == bytes.size()) {
                *(text.empty() ? end : complete) = 1;
                break;
            }
            unsigned char byte = static_cast<unsigned char>(bytes[at++]);
            if (byte != '\r' && byte != '\n' && byte != '\0') {
                text += static_cast<char>(byte);
            } else if (!first || byte == lastTerminator) {
                // A skipped half does not get here, so after "a\n\r" the remembered terminator is
                // still LF.
                lastTerminator = byte;
                *complete = 1;
            }
            // Cleared after a skipped byte too, so at most one byte is dropped per line.
            first = false;
        }
        if (*complete != 0) {
            linesCompleted += 1;
            continuing = false;
        } else if (*end == 0) {
            // A room of 0 leads here as well, even between two lines: after "a\r" such a call
            // makes a following LF end an empty line instead of being skipped as half of a pair.
            continuing = true;
        }
        return text;
    }
};

// Seven-byte chunks let refills fall inside lines and between the halves of a pair, even in short
// inputs.
ConfigStatus ReadSevenBytes(FILE *stream, uint32_t, uint32_t *got, void *buffer) {
    return ReadFileChunk(stream, 7, got, buffer);
}

TEST(LineReaderTest, ReadsLikeTheByteByByteRulesWhateverTheRoomAndTheChunks) {
    // Random mixes of text and line ends, read with rooms that change from call to call.
    const char alphabet[] = {'a', 'b', 'c', 'd', '\r', '\n', '\0', ' '};
    const int32_t rooms[] = {0, 1, 2, 3, 5, 8, 64, 255, 3000};
    uint32_t state = 1;
    // The multiplication wraps, which is well defined for unsigned values. The low eight bits are
    // dropped because they repeat after short periods in such a generator. The fixed start value
    // gives the same inputs on each run, so a failing round can be repeated.
    auto next = [&state](uint32_t bound) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    for (int round = 0; round < 120; ++round) {
        std::string bytes;
        // Every fourth round may reach 5999 bytes, enough for several chunks; the others stay
        // below 300.
        const uint32_t length = next(round % 4 == 0 ? 6000 : 300);
        const uint32_t lineEnds = 1 + next(8); // how often a line end comes, out of 8
        for (uint32_t i = 0; i < length; ++i) {
            // With lineEnds from 1 to 8, between one byte in eight and all of them are line ends.
            // Indexes 4 to 6 pick CR, LF or NUL, and 0 to 3 a letter.
            bytes += next(8) < lineEnds ? alphabet[4 + next(3)] : alphabet[next(4)];
        }
        // The generator is not reset between the two functions, so the same bytes are read with a
        // different sequence of rooms.
        for (LineReadFunction read : {ReadFileChunk, ReadSevenBytes}) {
            SCOPED_TRACE(testing::Message() << "round " << round);
            FilePtr file = TempStream(bytes);
            ASSERT_NE(file, nullptr);
            LineReader *reader = LineReaderCreate(file.get());
            ASSERT_NE(reader, nullptr);
            reader->read = read;
            LineModel model{bytes};
            for (int32_t calls = 0;; ++calls) {
                // A room of 0 makes no progress, so the loop has no natural bound; the limit turns
                // a reader that never reports the end into a failure.
                ASSERT_LT(calls, 100000);
                const int32_t room = rooms[next(sizeof rooms / sizeof rooms[0])];
                // The filling holds no NUL, so the one that ends the compared text has to come
                // from the reader.
                std::vector<char> buffer(static_cast<size_t>(room) + 1, '#');
                int32_t end = -1, complete = -1, modelEnd = -1, modelComplete = -1;
                ASSERT_EQ(LineReaderReadLine(reader, buffer.data(), room, &end, &complete),
                          kConfigOk);
                ASSERT_EQ(buffer.data(), model.ReadLine(room, &modelEnd, &modelComplete))
                    << "call " << calls << ", room " << room;
                ASSERT_EQ(end, modelEnd);
                ASSERT_EQ(complete, modelComplete);
                ASSERT_EQ(reader->linesCompleted, model.linesCompleted);
                if (end != 0) {
                    break;
                }
            }
            // Terminators and skipped pair halves count as read too, so the total is the full
            // input length.
            EXPECT_EQ(reader->totalRead, bytes.size());
            LineReaderDestroy(reader);
        }
    }
}

// One reader over a real file, called directly.
class LineReaderCalls : public testing::Test {
protected:
    void Open(const std::string &bytes, LineReadFunction read = ReadFileChunk) {
        file_ = TempStream(bytes);
        ASSERT_NE(file_, nullptr);
        reader_ = LineReaderCreate(file_.get());
        ASSERT_NE(reader_, nullptr);
        reader_->read = read;
    }
    // The reader only points to the stream that file_ owns, so it goes first. A test that
    // destroyed its reader leaves null here, which LineReaderDestroy accepts.
    void TearDown() override { LineReaderDestroy(reader_); }

    // Calls the reader with `room` on a buffer of exactly room + 1 bytes (1 for a room below
    // zero) behind `kept`. The destination holds no NUL before the call: the reader must write
    // it, also when it stores nothing.
    std::string Call(int32_t room, const std::string &kept = "") {
        std::vector<char> buffer(kept.size() + (room > 0 ? room : 0) + 1, '#');
        memcpy(buffer.data(), kept.data(), kept.size());
        // Writing starts behind `kept`, so the returned string also shows whether the call damaged
        // the text in front of its destination.
        status_ = LineReaderReadLine(reader_, buffer.data() + kept.size(), room, &end_, &complete_);
        // The bounded search makes a missing NUL show up as '#' bytes in the result instead of
        // reading past the buffer.
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    }

    FilePtr file_;
    LineReader *reader_ = nullptr;
    ConfigStatus status_ = 1;
    // The tests expect 0 or 1, so a flag that the first call leaves unset is noticed.
    int32_t end_ = -1, complete_ = -1;
};

TEST_F(LineReaderCalls, CreateSetsUpAnEmptyReader) {
    Open("x");
    EXPECT_EQ(reader_->stream, file_.get());
    EXPECT_EQ(reader_->read, &ReadFileChunk);
    EXPECT_NE(reader_->chunk, nullptr);
    EXPECT_EQ(reader_->cursor, reader_->chunk);
    EXPECT_EQ(reader_->remaining, 0);
    EXPECT_EQ(reader_->linesCompleted, 0);
    EXPECT_EQ(reader_->totalRead, 0u);
    EXPECT_EQ(reader_->lastTerminator, 0);
    EXPECT_EQ(reader_->continuing, 0);
    LineReaderDestroy(nullptr);
}

TEST_F(LineReaderCalls, DestroyLeavesTheStreamOpen) {
    Open("ab\ncd");
    EXPECT_EQ(Call(10), "ab");
    LineReaderDestroy(reader_);
    // Keeps TearDown from destroying the reader a second time.
    reader_ = nullptr;
    // The reader fetched a whole chunk ahead, so the stream already stands behind the text that
    // was returned.
    rewind(file_.get());
    EXPECT_EQ(fgetc(file_.get()), 'a');
}

// One call of a sequence and all that it must report.
struct CallStep {
    int32_t room;
    std::string kept; // the text of the line so far, in front of the destination
    std::string text; // the buffer after the call: kept and what the call stored
    ConfigStatus status;
    int32_t end;
    int32_t complete;
    int32_t linesCompleted;
};

struct CallSequence {
    // Becomes part of the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char *name;
    // Built from a plain literal, this would stop at the first NUL; input with a NUL needs the s
    // suffix.
    std::string bytes;
    LineReadFunction read;
    std::vector<CallStep> steps;
    uint32_t totalRead; // after the last step
};

// The steps of a sequence share one reader, so their order matters. In "abc\nd\n" with room 3, the
// first call stores "abc" and sets neither flag. The second meets the LF, stores nothing and
// reports the line complete. At the start of a fresh reader the same LF would have been skipped.
const CallSequence kCallSequences[] = {
    {"EmptyStreamEndsAtOnce", "", ReadFileChunk, {{10, "", "", kConfigOk, 1, 0, 0}}, 0},
    {"FullRoomIsContinuedWithoutAFirstByte",
     "abcd\nx",
     ReadFileChunk,
     {{2, "", "ab", kConfigOk, 0, 0, 0},
      {4, "ab", "abcd", kConfigOk, 0, 1, 1},
      {4, "", "x", kConfigOk, 0, 1, 2}},
     6},
    {"LineEndRightAfterAFullRoomEndsTheContinuation",
     "abc\nd\n",
     ReadFileChunk,
     {{3, "", "abc", kConfigOk, 0, 0, 0},
      {3, "abc", "abc", kConfigOk, 0, 1, 1},
      {3, "", "d", kConfigOk, 0, 1, 2},
      {3, "", "", kConfigOk, 1, 0, 2}},
     6},
    {"LastLineFillingTheRoomIsNeverCompleted",
     "abc",
     ReadFileChunk,
     {{3, "", "abc", kConfigOk, 0, 0, 0}, {3, "abc", "abc", kConfigOk, 1, 0, 0}},
     3},
    {"LastLineFillingTheRoomIsNeverCompletedReadByteByByte",
     "abc",
     ReadOneByte,
     {{3, "", "abc", kConfigOk, 0, 0, 0}, {3, "abc", "abc", kConfigOk, 1, 0, 0}},
     3},
    // A room of zero or less stores nothing and only terminates; the line goes on.
    {"RoomOfZeroOnlyTerminates",
     "ab\n",
     ReadFileChunk,
     {{0, "", "", kConfigOk, 0, 0, 0},
      {1, "", "a", kConfigOk, 0, 0, 0},
      {1, "a", "ab", kConfigOk, 0, 0, 0},
      {1, "ab", "ab", kConfigOk, 0, 1, 1},
      {-5, "", "", kConfigOk, 0, 0, 1}},
     3},
    {"ReadErrorMidLineKeepsTheTextAndTheCounters",
     "ab\ncd",
     ReadThenFail,
     {{10, "", "ab", kConfigOk, 0, 1, 1}, {10, "", "cd", kConfigErrRead, 0, 0, 1}},
     5},
    {"ReadErrorBeforeAnyByte", "", ReadThenFail, {{10, "", "", kConfigErrRead, 0, 0, 0}}, 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in messages instead of
// the bytes of the struct.
void PrintTo(const CallSequence &sequence, std::ostream *out) {
    *out << sequence.name;
}

class LineReaderCallSequence : public LineReaderCalls,
                               public testing::WithParamInterface<CallSequence> {};

TEST_P(LineReaderCallSequence, ReportsEachCall) {
    const CallSequence &sequence = GetParam();
    Open(sequence.bytes, sequence.read);
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
        const CallStep &step = sequence.steps[i];
        SCOPED_TRACE(testing::Message() << "call " << i + 1 << ", room " << step.room);
        EXPECT_EQ(Call(step.room, step.kept), step.text);
        EXPECT_EQ(status_, step.status);
        EXPECT_EQ(end_, step.end);
        EXPECT_EQ(complete_, step.complete);
        EXPECT_EQ(reader_->linesCompleted, step.linesCompleted);
    }
    // Compared only after the last step, because chunks are fetched ahead and the total does not
    // follow the single lines.
    EXPECT_EQ(reader_->totalRead, sequence.totalRead);
}

INSTANTIATE_TEST_SUITE_P(Sequences, LineReaderCallSequence, testing::ValuesIn(kCallSequences),
                         [](const testing::TestParamInfo<CallSequence> &info) {
                             return std::string(info.param.name);
                         });

// A stream for reading whose reads fail: its file is open for writing only.
FilePtr WriteOnlyStream(const char *path) {
#ifdef _WIN32
    // The descriptor allows writing only while the stream on it is opened for reading, so the
    // failure comes from the read itself.
    int fd = _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    return FilePtr(fd >= 0 ? _fdopen(fd, "rb") : nullptr);
#else
    return FilePtr(fopen(path, "wb"));
#endif
}

TEST(LineReaderTest, StreamErrorIsReportedByTheStandardChunkReader) {
    const char *path = "line_reader_write_only.tmp";
    FilePtr file = WriteOnlyStream(path);
    ASSERT_NE(file, nullptr);
    LineReader *reader = LineReaderCreate(file.get());
    ASSERT_NE(reader, nullptr);
    char line[8];
    int32_t end = -1, complete = -1;
    // Even when the first read fails, the destination must be terminated and both flags set to 0.
    EXPECT_EQ(LineReaderReadLine(reader, line, 7, &end, &complete), kConfigErrRead);
    EXPECT_STREQ(line, "");
    EXPECT_EQ(end, 0);
    EXPECT_EQ(complete, 0);
    LineReaderDestroy(reader);
    // The stream has to be closed before the removal, since Windows does not delete a file that is
    // open this way.
    file.reset();
    EXPECT_EQ(remove(path), 0);
}

TEST_F(LineReaderCalls, CountersStopAtTheirLimits) {
    Open("a\nb\nc\n");
    // The first line brings this counter to its limit and the other two must leave it there. The
    // six bytes would carry totalRead past its limit and wrap it to 3, so it has to stop as well.
    reader_->linesCompleted = INT32_MAX - 1;
    reader_->totalRead = UINT32_MAX - 2;
    for (const char *expected : {"a", "b", "c"}) {
        EXPECT_EQ(Call(5), expected);
        EXPECT_EQ(complete_, 1);
    }
    EXPECT_EQ(reader_->linesCompleted, INT32_MAX);
    EXPECT_EQ(reader_->totalRead, UINT32_MAX);
}

// Claims far more bytes than it was asked for.
ConfigStatus ReadOverstated(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    ConfigStatus status = ReadFileChunk(stream, wanted, got, buffer);
    // A count of 0 is passed on unchanged, so that the end of the stream can still be seen.
    if (*got > 0) {
        *got = UINT32_MAX;
    }
    return status;
}

TEST_F(LineReaderCalls, ReadFunctionCannotMakeTheReaderLeaveItsChunk) {
    Open("ab\n", ReadOverstated);
    // The room is larger than a chunk, so only the LF can end this call.
    EXPECT_EQ(Call(5000), "ab");
    EXPECT_LE(reader_->remaining, static_cast<int32_t>(kLineReaderChunkSize));
    int32_t calls = 0;
    do {
        Call(5000);
        // Each call before the end uses up at least one byte of what the reader believes it holds,
        // so a count kept within the chunk also limits the number of calls.
        ASSERT_LE(++calls, static_cast<int32_t>(kLineReaderChunkSize));
    } while (end_ == 0);
}

// What each read of a bounded reader asked for, in order.
std::vector<uint32_t> g_asked;

ConfigStatus ReadAndRecord(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer) {
    g_asked.push_back(wanted);
    return ReadFileChunk(stream, wanted, got, buffer);
}

// A reader of a known size reads in chunks of 32 KiB, or of the size when it is smaller: few
// reads, and no room beyond the bytes there are to read.
TEST(LineReaderTest, BoundedReaderReadsChunksOfAtMostItsBytes) {
    for (uint32_t size : {0u, 1u, 100u, 32767u, 32768u, 32769u, 100000u}) {
        std::string bytes;
        while (bytes.size() < size) {
            bytes += "key" + std::to_string(bytes.size()) + "=value\r\n";
        }
        bytes.resize(size, '\n');
        FilePtr file = TempStream(bytes + "beyond the limit\n");
        LineReader *reader = LineReaderCreateBounded(file.get(), size);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->chunkSize, size < 32768 ? size : 32768u) << size;
        reader->read = ReadAndRecord;
        g_asked.clear();
        std::vector<char> line(64);
        std::string text;
        int32_t end = 0;
        while (end == 0) {
            int32_t complete = 0;
            ASSERT_EQ(LineReaderReadLine(reader, line.data(), 63, &end, &complete), kConfigOk);
            text += line.data();
            text += complete != 0 ? "\n" : "";
        }
        std::vector<uint32_t> expected;
        for (uint32_t left = size; left > 0; left -= expected.back()) {
            expected.push_back(left < 32768 ? left : 32768);
        }
        EXPECT_EQ(g_asked, expected) << size;
        EXPECT_EQ(text.find("beyond"), std::string::npos) << size;
        LineReaderDestroy(reader);
    }
}

// The first bytes are looked at in the chunk, whatever the reads bring: one byte a read, a whole
// chunk, or fewer bytes than wanted in all. The lines then begin behind what was passed over, and
// a look after the first one reads nothing more.
TEST(LineReaderPeek, GivesTheFirstBytesHoweverTheReadsSplitThem) {
    struct {
        const char *name;
        std::string bytes;
        uint32_t skip;
        std::string seen;               // the bytes the look gives
        std::vector<std::string> lines; // the lines behind the skipped bytes
    } cases[] = {
        {"mark and lines", "\xEF\xBB\xBF[S]\nk=v\n", 3, "\xEF\xBB\xBF[", {"[S]", "k=v"}},
        {"shorter than wanted", "ab", 0, "ab", {"ab"}},
        {"empty", "", 0, "", {}},
        // As at any stream's start, its first CR is taken for the second half of a line end.
        {"a line end first", "\r\nx\n", 0, "\r\nx\n", {"", "x"}},
    };
    for (const auto &c : cases) {
        for (LineReadFunction read : {ReadFileChunk, ReadOneByte}) {
            SCOPED_TRACE(std::string(c.name) + (read == ReadOneByte ? ", one byte a read" : ""));
            FilePtr file = TempStream(c.bytes);
            LineReader *reader = LineReaderCreateBounded(file.get(), c.bytes.size());
            ASSERT_NE(reader, nullptr);
            reader->read = read;
            const unsigned char *bytes = nullptr;
            uint32_t count = 99;
            ASSERT_EQ(LineReaderPeek(reader, 4, &bytes, &count), kConfigOk);
            EXPECT_EQ(std::string(reinterpret_cast<const char *>(bytes), count), c.seen);
            const uint32_t totalRead = reader->totalRead;
            ASSERT_EQ(LineReaderPeek(reader, 4, &bytes, &count), kConfigOk);
            EXPECT_EQ(reader->totalRead, totalRead);
            LineReaderSkip(reader, c.skip);
            std::vector<std::string> lines;
            std::vector<char> line(64);
            for (int32_t end = 0, complete = 0; end == 0;) {
                ASSERT_EQ(LineReaderReadLine(reader, line.data(), 63, &end, &complete), kConfigOk);
                if (complete != 0) {
                    lines.emplace_back(line.data());
                }
            }
            EXPECT_EQ(lines, c.lines);
            LineReaderDestroy(reader);
        }
    }
}

} // namespace
