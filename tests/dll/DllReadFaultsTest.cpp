// The DLL's check over a file whose reads go wrong: the nth read (or every one from the nth on)
// comes back short or fails inside the runtime. A short read only splits the bytes, so the
// answer is the whole file's; a failed read is a file that cannot be loaded, so the answer is 1.
// Either way the call leaves no heap block, stream or handle behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/common/FaultSweep.h"
#include "tests/dll/AllocationFaults.h"
#include "tests/dll/FindExport.h"
#include "tests/dll/ProcessFootprint.h"
#include "tests/dll/ReadFaults.h"

namespace {

// Several chunks of the line reader's (32 KiB for a file), so that a read in the middle of the
// file goes wrong too.
std::string Filler() {
    std::string lines;
    for (int i = 0; lines.size() < 70000; ++i) {
        lines += "Key" + std::to_string(i) + "=" + std::string(40, 'v') + "\n";
    }
    return lines;
}

struct ReadCase {
    const char *name;
    std::string bytes;
    int32_t whole; // the answer for the whole file
    // The answer when the first read, the one of the byte-order mark, comes back short: the
    // mark is judged by the bytes of that one read, so an unrecognised one starts the first line.
    int32_t shortMark;
};

std::vector<ReadCase> ReadCases() {
    return {
        // A read error taken for the end of the file would answer 0.
        {"tag before the chunks", "[Service]\nTags=Production\n" + Filler(), 0, 0},
        // A short read taken for the end of the file would answer 1.
        {"tag after the chunks", "[Service]\n" + Filler() + "Tags=Production\n", 0, 0},
        {"debug tag after the chunks", "[Service]\n" + Filler() + "Tags=zentrixdebug\n", 1, 1},
        // Half of the mark is no mark: "\xEF\xBB\xBF[Service]" is no section line.
        {"UTF-8 mark", "\xEF\xBB\xBF[Service]\nTags=Production\n", 0, 1},
        // Half of it is still the mark of UTF-16.
        {"UTF-16 mark", std::string("\xFF\xFE[\0S\0]\0", 8), 1, 1},
    };
}

// The first read is the one of the byte-order mark.
int32_t ExpectedAnswer(const std::string &events, const ReadCase &c) {
    if (events.find('E') != std::string::npos) {
        return 1;
    }
    return events.compare(0, 1, "s") == 0 ? c.shortMark : c.whole;
}

// Sweeps the reads of one check of `path`, which holds the bytes of `c`, with `kind`, the DLL's
// heap and stream calls counted.
void ExpectCheckUnderEveryReadFault(ReadFault kind, const std::string &path, const ReadCase &c) {
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    ImportFaults allocations;
    ReadFaults reads(kind);
    if (check == nullptr || !RedirectAllocations(dll, "hf") || !RedirectReads(dll)) {
        ADD_FAILURE() << "the export or one of its imports is missing";
    } else {
        SweepFaults(reads, [&](FaultTrial &trial) {
            const uintptr_t handle = FreshHandleValue();
            allocations.Arm(Fault::kTransient, 0); // counts only
            const int32_t result = trial.Armed([&] { return check(path.c_str()); });
            // Before any failure is printed: the first one opens handles of its own.
            const uintptr_t handleAfter = FreshHandleValue();
            allocations.Disarm();
            const std::string events = reads.Events();
            const AllocationTally tally = allocations.Tally();
            EXPECT_EQ(result, ExpectedAnswer(events, c)) << "reads: " << events;
            EXPECT_EQ(tally.heapOutstanding, 0) << "reads: " << events;
            EXPECT_EQ(tally.filesOpen, 0) << "reads: " << events;
            EXPECT_EQ(handleAfter, handle) << "reads: " << events;
        });
    }
    FreeLibrary(dll);
}

TEST(DllReadFaults, ShortReadsOnlySplitTheBytes) {
    TempFolder folder;
    for (const ReadCase &c : ReadCases()) {
        SCOPED_TRACE(c.name);
        ExpectCheckUnderEveryReadFault(ReadFault::kShort, folder.Write("a.ini", c.bytes), c);
    }
}

TEST(DllReadFaults, FailedReadsGiveOne) {
    TempFolder folder;
    for (const ReadCase &c : ReadCases()) {
        SCOPED_TRACE(c.name);
        ExpectCheckUnderEveryReadFault(ReadFault::kError, folder.Write("a.ini", c.bytes), c);
    }
}

// The file is read in chunks of 32 KiB behind the read of its byte-order mark: a few reads, each
// a system call (the stream is unbuffered), however many lines the file has.
TEST(DllReadFaults, ReadsTheFileInLargeChunks) {
    TempFolder folder;
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    ReadFaults reads(ReadFault::kShort);
    ASSERT_TRUE(check != nullptr && RedirectReads(dll));
    std::string text = "[Service]\nTags=Production\n";
    for (size_t size : {size_t{2000}, size_t{32768}, size_t{32769}, size_t{1} << 20}) {
        while (text.size() < size) {
            text += "Key" + std::to_string(text.size()) + "=v\n";
        }
        text.resize(size, '\n');
        const std::string path = folder.Write("a.ini", text);
        reads.Arm(Fault::kTransient, 0); // counts only
        EXPECT_EQ(check(path.c_str()), 0) << size;
        reads.Disarm();
        EXPECT_EQ(reads.Asked(), static_cast<long>(1 + (size + 32767) / 32768)) << size;
    }
    FreeLibrary(dll);
}

} // namespace
