#include "entry/IsDebugCopy.h"
#include "tests/check/TempFolder.h"
#include "tests/config/common/NameHooks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// The check makes one lookup: its load leaves the keys in file order, where sorting them would
// read every name. Names in no order, of mixed lengths and case, none repeated, so that the
// index compares none of them either.
TEST(CheckNameBytes, TheChecksLoadReadsNoNameToSortIt) {
    std::mt19937 random(20270104); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same file each run
    const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string text = "[Service]\r\n";
    size_t nameBytes = 0;
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        for (size_t length = 12 + random() % 13; name.size() < length;) {
            name += letters[random() % letters.size()];
        }
        name += std::to_string(i);
        nameBytes += name.size();
        text += name + "=value\r\n";
    }
    text += "Tags=Release\r\n";
    TempFolder folder;
    const std::string path = folder.Write("keys.ini", text);
    ResetNameComparisons();
    EXPECT_EQ(qz::entry::IsDebugCopy(path.c_str()), 0);
    EXPECT_LT(NameBytes(), static_cast<int64_t>(nameBytes / 4))
        << NameComparisons() << " comparisons, names of " << nameBytes << " bytes";
}

} // namespace
