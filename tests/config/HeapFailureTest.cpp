#include "config/ConfigLoad.h"
#include "config/ConfigLookup.h"
#include "config/ConfigNameOrder.h"

#include "tests/config/ConfigTestFiles.h"
#include "tests/config/HeapHooks.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

using Texts = std::vector<std::string>;

class HeapFailureTest : public ConfigFileTest {
protected:
    void TearDown() override {
        UnlimitHeapAllocations();
        ConfigFileTest::TearDown();
    }
};

TEST_F(HeapFailureTest, CreateConfigFileGivesNullWhenMemoryRunsOut) {
    for (int64_t allowed = 0;; ++allowed) {
        LimitHeapAllocations(allowed);
        ConfigFile *document = CreateConfigFile();
        UnlimitHeapAllocations();
        if (document) {
            DestroyConfigFile(document);
            break;
        }
        ASSERT_LT(allowed, 100);
    }
}

// Fails the load at every allocation in turn. Each failure leaves the old document, or the
// lines stored so far in file order, or the runs joined up to the failing join; never a sort.
TEST_F(HeapFailureTest, LoadFailsCleanlyAtEveryAllocation) {
    std::string longValue(700, 'v');
    std::string text = "[S]\nA Line1=a\nA Line2=b\nB Line1=c\nB Line2=d\n[T]\nk=" + longValue +
                       "\n[s]\nA Line2=e\n";
    std::string path = WriteFile("a.ini", text);
    std::string old = WriteFile("old.ini", "[Old]\nk=v\n");
    const std::set<Texts> allowed = {
        {},
        {"A Line1=a"},
        {"A Line1=a", "A Line2=b"},
        {"A Line1=a", "A Line2=b", "B Line1=c"},
        {"A Line1=a", "A Line2=b", "B Line1=c", "B Line2=d"},
        {"A Line1=a", "A Line2=e", "B Line1=c", "B Line2=d"},
        {"A=ae", "B Line1=c", "B Line2=d"},
    };
    bool sawOld = false;
    bool sawHalfJoined = false;
    for (int64_t limit = 0;; ++limit) {
        ASSERT_LT(limit, 1000);
        ASSERT_EQ(LoadConfigFile(document_, old.c_str()), kConfigOk);
        LimitHeapAllocations(limit);
        ConfigStatus status = LoadConfigFile(document_, path.c_str());
        UnlimitHeapAllocations();
        if (status == kConfigOk) {
            EXPECT_EQ(SectionNames(document_), (Texts{"S", "T"}));
            EXPECT_EQ(EntryTexts(SectionAt(document_, 1)), (Texts{"A=ae", "B=cd"}));
            break;
        }
        ASSERT_EQ(status, kConfigErrNoMemory) << limit;
        Texts names = SectionNames(document_);
        if (names == Texts{"Old"}) {
            sawOld = true;
            continue;
        }
        EXPECT_EQ(document_->sectionsOrder, kConfigOrderNone) << limit;
        ASSERT_LE(names.size(), 2u) << limit;
        for (const std::string &name : names) {
            ConfigSection *section = FindSection(document_, name.c_str());
            ASSERT_NE(section, nullptr) << limit << name;
            EXPECT_EQ(section->entriesOrder, kConfigOrderNone) << limit << name;
        }
        if (!names.empty()) {
            EXPECT_EQ(names[0], "S") << limit;
            Texts entries = EntryTexts(SectionAt(document_, 1));
            EXPECT_EQ(allowed.count(entries), 1u) << limit << ::testing::PrintToString(entries);
            sawHalfJoined |= entries == Texts{"A=ae", "B Line1=c", "B Line2=d"};
        }
    }
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawHalfJoined);
}

TEST_F(HeapFailureTest, DecodingWithoutMemoryHandsOutTheStoredText) {
    std::string text = "[S]\nshort=a\\tb\nlong=" + std::string(2000, 'x') + "\\n\n";
    ASSERT_EQ(LoadConfigFile(document_, WriteFile("a.ini", text).c_str()), kConfigOk);
    const char *value = nullptr;
    ASSERT_EQ(GetDecodedValue(document_, "S", "short", &value), 1);
    ASSERT_STREQ(value, "a\tb");

    for (int64_t limit = 0;; ++limit) {
        ASSERT_LT(limit, 100);
        LimitHeapAllocations(limit);
        int32_t result = GetDecodedValue(document_, "S", "long", &value);
        UnlimitHeapAllocations();
        if (result == 1) {
            EXPECT_EQ(strlen(value), 2001u);
            EXPECT_EQ(document_->valueBuffer->size, 2002u);
            break;
        }
        ASSERT_EQ(result, kConfigErrNoMemory) << limit;
        EXPECT_EQ(std::string(value), std::string(2000, 'x') + "\\n") << limit;
        EXPECT_EQ(document_->valueBuffer->size, 256u) << limit;
        EXPECT_STREQ(reinterpret_cast<const char *>(document_->valueBuffer->data), "a\tb");
    }
}

} // namespace
