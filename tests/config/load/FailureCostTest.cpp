// No allocation failure makes a load slower: at every failure of every allocation, one at a
// time and from there on, the load compares no more names than a load with memory to spare
// does, within a small factor. A load that fell back on searching its lists front to back
// when a table could not grow would compare about n²/2. A sort whose keys cannot be had sorts
// in place: a comparison of names at each step, n log2 n for n names, which that case allows.
#include "config/load/ConfigLoad.h"

#include "tests/common/FaultSweep.h"
#include "tests/config/common/ConfigTestFiles.h"
#include "tests/config/common/HeapHooks.h"
#include "tests/config/common/NameHooks.h"

#include <cmath>
#include <string>

namespace {

constexpr int kKeys = 400;
constexpr int kSections = 60;

class FailureCostTest : public ConfigFileTest {
protected:
    void TearDown() override {
        heap_.Disarm();
        ShapeNameHashes(NameHashes::Own);
        ConfigFileTest::TearDown();
    }

    HeapFaults heap_;
};

struct CostCase {
    const char *name;
    int32_t sorted;
    // Every hash alike too: the names go to the index's tree, whose key texts the joins keep.
    NameHashes hashes;
};

void PrintTo(const CostCase &c, std::ostream *out) {
    *out << c.name;
}

class FailureCostCases : public FailureCostTest, public ::testing::WithParamInterface<CostCase> {};

// Many keys of one section and many sections, each named twice, and runs to join.
std::string ManyNames() {
    std::string text;
    for (int pass = 0; pass < 2; ++pass) {
        text += "[Big]\n";
        for (int i = 0; i < kKeys; ++i) {
            text += "Key_" + std::to_string(i * 7 % kKeys) + "=" + std::to_string(pass) + "\n";
        }
        for (int i = 0; i < kSections; ++i) {
            text += "[Sec_" + std::to_string(i * 13 % kSections) + "]\nk=v\n";
        }
    }
    text += "[Big]\nJoined Line1=a\nJoined Line2=b\nKey_3 Line1=c\nKey_3 Line2=d\n";
    return text;
}

TEST_P(FailureCostCases, NoFailureMakesTheLoadCompareMoreNames) {
    document_->sorted = GetParam().sorted;
    ShapeNameHashes(GetParam().hashes);
    const std::string path = WriteFile("many.ini", ManyNames());
    ResetNameComparisons();
    ASSERT_EQ(LoadConfigFile(document_, path.c_str()), kConfigOk);
    const int64_t clean = NameComparisons();
    ASSERT_GT(clean, kKeys);
    const double names = kKeys + kSections;
    const double inPlace = GetParam().sorted ? 2 * names * std::log2(names) : 0;
    const auto bound = static_cast<int64_t>(2 * static_cast<double>(clean) + inPlace) + 64;
    const auto body = [&](FaultTrial &trial) {
        ResetNameComparisons();
        ConfigStatus status = trial.Armed([&] { return LoadConfigFile(document_, path.c_str()); });
        ASSERT_LE(NameComparisons(), bound) << "status " << status << ", clean " << clean;
    };
    SweepFaults(heap_, body, {Fault::kTransient, Fault::kPersistent}, 5000);
}

INSTANTIATE_TEST_SUITE_P(Loads, FailureCostCases,
                         ::testing::Values(CostCase{"Sorted", 1, NameHashes::Own},
                                           CostCase{"FileOrder", 0, NameHashes::Own},
                                           CostCase{"AllAlike", 1, NameHashes::Alike}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
