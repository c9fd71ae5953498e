// The reader on a heap whose blocks have no headers, one right behind the other: whether a
// block is a heap block of its own is never told by where it stands.
#include "config/base/Heap.h"
#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "config/records/ByteBlock.h"

#include "tests/config/common/BumpHeap.h"
#include "tests/config/common/ConfigTestFiles.h"

#include <string>

namespace {

void ExpectSameBlocks(const BumpHeapCounts &before) {
    const BumpHeapCounts now = BumpHeapCountsNow();
    EXPECT_EQ(now.live, before.live);
    EXPECT_EQ(now.foreignFrees, before.foreignFrees);
}

// A handle that ends its owner's block, with no room behind it: the heap hands out the data's
// block exactly where the handle's storage would start.
TEST(HeaderlessHeapTest, DataRightBehindAHandleWithNoRoomIsABlockOfItsOwn) {
    const BumpHeapCounts before = BumpHeapCountsNow();
    const size_t ownerSize =
        (sizeof(ByteBlock) + kBumpAlignment - 1) / kBumpAlignment * kBumpAlignment;
    auto *owner = static_cast<unsigned char *>(HeapMalloc(ownerSize));
    ASSERT_NE(owner, nullptr);
    auto *handle = reinterpret_cast<ByteBlock *>(owner + ownerSize - sizeof(ByteBlock));
    ByteBlockInitBehind(handle, 0, 0);
    ASSERT_EQ(ByteBlockResize(handle, 256), 1);
    ASSERT_EQ(handle->data, reinterpret_cast<unsigned char *>(handle + 1));
    handle->data[255] = 'z';

    ASSERT_EQ(ByteBlockResize(handle, 4096), 1);
    EXPECT_EQ(BumpHeapCountsNow().reallocations, before.reallocations + 1);
    EXPECT_EQ(handle->data[255], 'z');
    ByteBlockRelease(handle);
    HeapFree(owner);
    ExpectSameBlocks(before);
}

using HeaderlessHeapLoadTest = ConfigFileTest;

// A whole document's life: loads (one over another), merged keys and joined parts, values that
// grow the value buffer and one that shrinks it again; afterwards every block is freed, once.
TEST_F(HeaderlessHeapLoadTest, ADocumentFreesEveryBlockItTookAndNoOther) {
    const std::string longValue(3000, 'v');
    const std::string path = WriteFile(
        "a.ini", "[Service]\nName=Orders\nTags=Zentrix\\x44ebug\nName=Billing\n[Texts]\nlong=" +
                     longValue + "\nDesc Line1=one\nDesc Line2=two\nDesc Line1=uno\n");
    const BumpHeapCounts before = BumpHeapCountsNow();
    ConfigFile *document = CreateConfigFile();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(LoadConfigFile(document, WriteFile("old.ini", "[Old]\nk=v\n").c_str()), kConfigOk);
    ASSERT_EQ(LoadConfigFile(document, path.c_str()), kConfigOk);

    const char *value = nullptr;
    ASSERT_EQ(GetDecodedValue(document, "Texts", "long", &value), 1);
    EXPECT_EQ(value, longValue);
    ASSERT_EQ(GetDecodedValue(document, "Texts", "Desc", &value), 1);
    EXPECT_STREQ(value, "unotwo");
    ASSERT_EQ(ReadServiceTags(document, &value), 1);
    EXPECT_STREQ(value, "ZentrixDebug");
    EXPECT_EQ(document->valueBuffer->size, 256u);
    ASSERT_EQ(GetDecodedValue(document, "Service", "Name", &value), 1);
    EXPECT_STREQ(value, "Billing");

    DestroyConfigFile(document);
    ExpectSameBlocks(before);
}

} // namespace
