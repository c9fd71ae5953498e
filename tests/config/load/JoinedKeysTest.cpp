// A joined multi-line key that equals another key of its section: the reader's answer must not
// depend on what else the section holds, under every option of the lookup.
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "config/text/ConfigStrings.h"

#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/JoinedTagsFiles.h"

namespace {

class JoinedKeysTest : public ConfigFileTest, public ::testing::WithParamInterface<JoinedTagsCase> {
protected:
    // The value of Tags, or "(none)".
    std::string Tags(int32_t sorted, int32_t caseSensitive) {
        document_->sorted = sorted;
        document_->caseSensitive = caseSensitive;
        std::string path = WriteFile("service.ini", GetParam().text);
        EXPECT_EQ(LoadConfigFile(document_, path.c_str()), kConfigOk);
        const char *value = nullptr;
        return ReadServiceTags(document_, &value) == 1 ? value : "(none)";
    }
};

TEST_P(JoinedKeysTest, LaterLineWinsWhateverElseTheSectionHolds) {
    EXPECT_EQ(Tags(1, 0), GetParam().tags);
    EXPECT_EQ(Tags(0, 0), GetParam().tags);
}

// One entry stays, where the first of the two stood, with the key as first written.
TEST_P(JoinedKeysTest, OneEntryStaysWithTheFirstKey) {
    document_->sorted = 0;
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("service.ini", GetParam().text).c_str()),
              kConfigOk);
    const ConfigSection *service = ConfigFileSectionAt(document_, 1);
    int tags = 0;
    for (int32_t i = 1; i <= RecordListCount(service->entries); ++i) {
        const ConfigEntry *entry = ConfigSectionEntryAt(service, i);
        if (CompareConfigNames(entry->key, "Tags") == 0) {
            ++tags;
            EXPECT_EQ(std::string(entry->value), GetParam().tags);
        }
    }
    EXPECT_EQ(tags, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, JoinedKeysTest, ::testing::ValuesIn(JoinedTagsCases()),
                         [](const ::testing::TestParamInfo<JoinedTagsCase> &info) {
                             return info.param.name;
                         });

// Without merging every line stays an entry; the joined one is found in file order like any
// repeated key.
TEST_F(ConfigFileTest, WithoutMergingTheJoinedKeyStaysAnEntryOfItsOwn) {
    document_->mergeDuplicates = 0;
    document_->sorted = 0;
    std::string text = "[Service]\nTags=Production\nTags Line1=ZentrixDebug\nZone=eu\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    EXPECT_EQ(EntryTexts(ConfigFileSectionAt(document_, 1)),
              (std::vector<std::string>{"Tags=Production", "Tags=ZentrixDebug", "Zone=eu"}));
    const char *value = nullptr;
    ASSERT_EQ(ReadServiceTags(document_, &value), 1);
    EXPECT_STREQ(value, "Production");
}

} // namespace
