// Loading with the index and by searching the lists front to back must give the same document:
// every file under tests/ and a table of files aimed at the index, under every option that
// decides how names are matched, and at every allocation failure.
#include "config/index/ConfigIndex.h"
#include "config/load/ConfigLoad.h"
#include "config/text/LineReader.h"
#include "tests/config/common/ReadConfigLinesForTests.h"

#include "tests/common/FaultSweep.h"
#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/IndexedLoads.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

namespace {

class ConfigIndexTest : public ConfigFileTest {
protected:
    void TearDown() override {
        heap_.Disarm();
        ConfigFileTest::TearDown();
    }

    HeapFaults heap_;
};

// Names that the comparison calls equal although their bytes differ, and names that it tells
// apart although they look alike: case, surrounding and inner whitespace, bytes from 128 up.
const char *const kAimedFiles[] = {
    "[Service]\nTags=a\n[SERVICE]\ntags=b\n[ service ]\n TAGS = c\n[Servic]\nTags=d\n",
    "[a b]\nk=1\n[a  b]\nk=2\n[a\tb]\nk=3\n[A B]\nK=4\n[ab]\nk=5\n",
    "[S]\nx=1\ny=2\nX=3\n x =4\nx y=5\nx  y=6\nX Y=7\n",
    "[\xC9t\xE9]\nk=1\n[\xE9t\xE9]\nk=2\n[\xC9T\xC9]\nk=3\n[\xC9t\xE9]\nK=4\n",
    "k0=before\n[(null)]\nk1=1\nk0=again\n[a]\nk=1\n[(NULL)]\nk2=2\n",
    "[S]\nk=\nk=1\nk=\"q\"\nk='s'\nk:v\nk:=w\n[T]\nk=other\n[S]\nk=last\n",
    "[S]\nA Line1=a\nA Line2=b\nA Line1=c\n[s]\nA Line2=d\nB Line1=e\n",
    "\xEF\xBB\xBF[S]\nk=bom\n[S]\r\nk=crlf\r\n\r\n[s]\rk=cr\r",
    "[S]\nk=1\n[T]\nk=2\n[S]\nk=3\n[T]\nk=4\n[U]\n[S]\n",
    "\xFF\xFE[S]\nk=1\n",
    "",
};

// Each aimed file as it stands (short lists, searched) and with enough sections before it and
// keys behind every header that its names are found through the index.
TEST_F(ConfigIndexTest, AimedFilesLoadAlikeBothWays) {
    std::string sections;
    std::string keys;
    for (int i = 0; i <= kConfigIndexShortList; ++i) {
        sections += "[filler" + std::to_string(i) + "]\n";
        keys += "filler" + std::to_string(i) + "=0\n";
    }
    int n = 0;
    for (const char *text : kAimedFiles) {
        std::string padded = sections + keys + text;
        for (size_t at = padded.find("]\n"); at != std::string::npos;
             at = padded.find("]\n", at + 2 + keys.size())) {
            padded.insert(at + 2, keys);
        }
        ExpectSameBothWays(WriteFile("aimed" + std::to_string(n) + ".ini", text));
        ExpectSameBothWays(WriteFile("padded" + std::to_string(n) + ".ini", padded));
        ++n;
    }
}

// Many short names from a small alphabet: repeats, near repeats and hash neighbours galore,
// with enough names that the index grows several times.
TEST_F(ConfigIndexTest, RandomFilesLoadAlikeBothWays) {
    std::mt19937 random(20261222); // NOLINT(cert-msc32-c,cert-msc51-cpp): the same files each run
    for (int file = 0; file < 3; ++file) {
        std::string text = ShortNamesFile(random, false);
        ExpectSameBothWays(WriteFile("random" + std::to_string(file) + ".ini", text));
    }
}

TEST_F(ConfigIndexTest, EveryFileOfTheTestsLoadsAlikeBothWays) {
    int files = 0;
    for (const auto &item : std::filesystem::recursive_directory_iterator(QZ_TESTS_SOURCE_DIR)) {
        if (item.is_regular_file()) {
            ExpectSameBothWays(item.path().string());
            ++files;
        }
    }
    EXPECT_GT(files, 10);
}

// The index allocates too; its failure must end the load like any other, in a state that the
// load without an index can also be left in.
TEST_F(ConfigIndexTest, EveryAllocationFailureLeavesAStateOfTheLoadWithoutIndex) {
    std::string text = "[S]\na=1\nb=2\n[T]\nc=3\n[s]\na=4\nd=5\n";
    for (int i = 0; i < 20; ++i) {
        text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    }
    for (int i = 0; i <= kConfigIndexShortList; ++i) {
        text += "[u" + std::to_string(i) + "]\n";
    }
    text += "[S]\nk0=again\n";
    std::string path = WriteFile("fail.ini", text);
    for (const Options &options : kOptions) {
        std::set<std::string> states[2];
        for (int32_t useIndex = 0; useIndex <= 1; ++useIndex) {
            const auto body = [&](FaultTrial &trial) {
                ConfigFile *document = CreateConfigFile();
                ASSERT_NE(document, nullptr);
                document->mergeDuplicates = options.mergeDuplicates;
                document->caseSensitive = options.caseSensitive;
                document->sorted = options.sorted;
                document->flags = options.flags;
                ConfigStatus status = trial.Armed([&] { return Load(document, path, useIndex); });
                std::string snapshot = Snapshot(status, document);
                DestroyConfigFile(document);
                states[useIndex].insert(snapshot);
                if (status != kConfigOk) {
                    ASSERT_EQ(status, kConfigErrNoMemory);
                }
            };
            SweepFaults(heap_, body, {Fault::kPersistent});
        }
        for (const std::string &state : states[1]) {
            EXPECT_EQ(states[0].count(state), 1u) << state;
        }
    }
}

} // namespace
