// Every byte inserted into the debug tag or appended to it, through the DLL as the runtime calls
// it: the value then differs in more than case, so only what the reader itself removes (the
// trimming of whitespace and line ends at the value's ends, a backslash escape that decodes to
// the byte after it) may leave a match.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/dll/FindExport.h"

namespace {

const std::string kTag = "ZentrixDebug";

bool IsTrimmed(unsigned char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' ||
           byte == '\r';
}

// Whether the check still answers 1 with `byte` inserted before position `at` of the tag.
bool StillMatches(unsigned char byte, size_t at) {
    if (byte == '\\') {
        // "\Z", "\e", "\D", "\g" decode to the letter; a backslash at the end decodes to nothing.
        return true;
    }
    // At the front or the back, whitespace is trimmed and a line end either ends the line after
    // the tag or leaves "Tags=" without a value, an error line: no "Tags" at all, also 1.
    return (at == 0 || at == kTag.size()) && IsTrimmed(byte);
}

TEST(DebugTagBytes, OnlyTheReadersOwnTrimmingAndEscapesLeaveAMatch) {
    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    ASSERT_NE(check, nullptr);
    TempFolder folder;
    ASSERT_EQ(check(folder.Write("plain.ini", "[Service]\nTags=" + kTag + "\n").c_str()), 1);

    std::vector<std::string> wrong;
    for (size_t at : {size_t{0}, size_t{1}, size_t{7}, size_t{11}, kTag.size()}) {
        for (unsigned value = 0x01; value <= 0xFF; ++value) {
            const auto byte = static_cast<unsigned char>(value);
            std::string tag = kTag;
            tag.insert(at, 1, static_cast<char>(byte));
            const std::string path = folder.Write("tag.ini", "[Service]\nTags=" + tag + "\n");
            const int expected = StillMatches(byte, at) ? 1 : 0;
            const int answer = check(path.c_str());
            if (answer != expected) {
                char text[64];
                (void)std::snprintf(text, sizeof text, "0x%02X at %zu: %d, expected %d", value, at,
                                    answer, expected);
                wrong.emplace_back(text);
            }
        }
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_TRUE(FreeLibrary(dll));
}

} // namespace
