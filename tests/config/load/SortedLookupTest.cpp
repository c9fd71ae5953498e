#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/NameHooks.h"
#include "tests/config/common/SortShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class SortedLookupTest : public ConfigFileTest {
protected:
    // A fresh document with the file at `path` loaded as caseSensitive says.
    void Load(const std::string &path, int32_t caseSensitive) {
        DestroyConfigFile(document_);
        document_ = CreateConfigFile();
        ASSERT_NE(document_, nullptr);
        document_->caseSensitive = caseSensitive;
        ASSERT_EQ(LoadConfigFile(document_, path.c_str()), kConfigOk);
    }
};

constexpr int32_t kSections = 300;
constexpr int32_t kKeys = 4000;
constexpr int32_t kLongKeys = 1000;

// A file of many sections in no order, one of them with many keys in no order.
std::string ShuffledFile(const std::vector<std::string> &sections,
                         const std::vector<std::string> &keys) {
    std::string text;
    for (const std::string &section : sections) {
        text += "[" + section + "]\nk=v\n";
        if (section == sections[kSections / 2]) {
            for (const std::string &key : keys) {
                text.append(key).append("=").append(key).append("\n");
            }
        }
    }
    return text;
}

// A load sorts every list and lookups then halve it: a lookup whose list had lost its order
// would compare its name with every name stored.
TEST_F(SortedLookupTest, LookupsAfterALoadCompareALogarithmicNumberOfNames) {
    const std::vector<std::string> sections = RandomNames(kSections);
    const std::vector<std::string> keys = RandomNames(kKeys);
    const std::string path = WriteFile("shuffled.ini", ShuffledFile(sections, keys));
    for (int32_t caseSensitive : {0, 1}) {
        SCOPED_TRACE("caseSensitive " + std::to_string(caseSensitive));
        ASSERT_NO_FATAL_FAILURE(Load(path, caseSensitive));
        const int64_t sectionBound = static_cast<int64_t>(std::ceil(std::log2(kSections))) + 3;
        const int64_t keyBound = static_cast<int64_t>(std::ceil(std::log2(kKeys))) + 2;
        ConfigSection *many = nullptr;
        for (const std::string &name : {sections.front(), sections.back(), sections[kSections / 2],
                                        std::string("NoSuchSection")}) {
            ResetNameComparisons();
            ConfigSection *found = FindSection(document_, name.c_str());
            EXPECT_EQ(found != nullptr, name != "NoSuchSection") << name;
            EXPECT_LE(NameComparisons(), sectionBound) << "section " << name;
            if (name == sections[kSections / 2]) {
                many = found;
            }
        }
        ASSERT_NE(many, nullptr);
        for (const std::string &key :
             {keys.front(), keys.back(), keys[kKeys / 3], std::string("NoSuchKey")}) {
            ResetNameComparisons();
            ConfigEntry *entry = FindEntry(many, caseSensitive, key.c_str());
            EXPECT_EQ(entry != nullptr, key != "NoSuchKey") << key;
            EXPECT_LE(NameComparisons(), keyBound) << "key " << key;
        }
    }
}

// Keys that share a long start, each in a case of its own: a lookup reads that start a few
// times, not once at every step of its halving.
TEST_F(SortedLookupTest, LookupsReadASharedStartAFewTimesOnly) {
    uint32_t state = 77;
    std::vector<std::string> keys;
    std::string text = "[Service]\n";
    for (int32_t i = 0; i < kLongKeys; ++i) {
        keys.push_back(InOwnCase(LongSharedStart(), &state) + "." +
                       std::to_string(i * 7919 % kLongKeys));
        text += keys.back() + "=v\n";
    }
    const std::string path = WriteFile("shared.ini", text);
    for (int32_t caseSensitive : {0, 1}) {
        SCOPED_TRACE("caseSensitive " + std::to_string(caseSensitive));
        ASSERT_NO_FATAL_FAILURE(Load(path, caseSensitive));
        ConfigSection *section = FindSection(document_, "Service");
        ASSERT_NE(section, nullptr);
        for (const std::string &key : {keys.front(), keys.back(), keys[kLongKeys / 3],
                                       InOwnCase(LongSharedStart(), &state) + ".x"}) {
            ResetNameComparisons();
            ConfigEntry *entry = FindEntry(section, caseSensitive, key.c_str());
            EXPECT_EQ(entry != nullptr, key.back() != 'x');
            // Each comparison reads both names: three whole reads and a few bytes per step.
            const auto bound = 6 * static_cast<int64_t>(key.size() + 1) + 64 * NameComparisons();
            EXPECT_LE(NameBytes(), bound) << NameComparisons() << " comparisons";
        }
    }
}

} // namespace
