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
};

std::vector<ReadCase> ReadCases() {
    return {
        // A read error taken for the end of the file would answer 0.
        {"tag before the chunks", "[Service]\nTags=Production\n" + Filler(), 0},
        // A short read taken for the end of the file would answer 1.
        {"tag after the chunks", "[Service]\n" + Filler() + "Tags=Production\n", 0},
        {"debug tag after the chunks", "[Service]\n" + Filler() + "Tags=zentrixdebug\n", 1},
        // The mark is judged by the file's first bytes, however the reads split them: a first
        // read that brings half of it is followed by the next before the mark is looked at.
        {"UTF-8 mark", "\xEF\xBB\xBF[Service]\nTags=Production\n", 0},
        {"UTF-16 mark", std::string("\xFF\xFE[\0S\0]\0", 8), 1},
        {"UTF-8 mark, debug", "\xEF\xBB\xBF[Service]\nTags=ZentrixDebug\n", 1},
    };
}

int32_t ExpectedAnswer(const std::string &events, const ReadCase &c) {
    return events.find('E') != std::string::npos ? 1 : c.whole;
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

// The file is read in chunks of 32 KiB, its byte-order mark looked at in the first: a few reads,
// each a system call (the stream is unbuffered), however many lines the file has, and no read or
// seek of the mark's own.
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
        EXPECT_EQ(reads.Asked(), static_cast<long>((size + 32767) / 32768)) << size;
    }
    FreeLibrary(dll);
}

} // namespace
