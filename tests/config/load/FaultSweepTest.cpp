// The sweep itself: it ends at the first trial that injected nothing, names each trial, and
// fails rather than pass a body that never reached the armed allocation.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/FaultSweep.h"

namespace {

// Counts the allocations of a body that makes `wanted` of them and records which failed.
class CountingFaults : public FaultInjector {
public:
    void Arm(Fault fault, long nth) override {
        fault_ = fault;
        nth_ = nth;
        asked_ = 0;
    }
    void Disarm() override { nth_ = 0; }
    long Asked() const override { return asked_; }

    // False when this allocation fails.
    bool Allocate() {
        ++asked_;
        return nth_ == 0 || (fault_ == Fault::kPersistent ? asked_ < nth_ : asked_ != nth_);
    }

private:
    Fault fault_ = Fault::kTransient;
    long nth_ = 0;
    long asked_ = 0;
};

// Each trial as "name: the allocations that went ahead (1) or failed (0)".
std::vector<std::string> Sweep(CountingFaults &faults, int wanted) {
    std::vector<std::string> trials;
    SweepFaults(faults, [&](FaultTrial &trial) {
        std::string outcome = trial.Name() + ":";
        trial.Armed([&] {
            for (int i = 0; i < wanted; ++i) {
                outcome += faults.Allocate() ? "1" : "0";
            }
        });
        trials.push_back(outcome + (trial.Injected() ? "" : " clean"));
    });
    return trials;
}

TEST(FaultSweep, FailsEachAllocationInTurnUntilATrialInjectsNothing) {
    CountingFaults faults;
    EXPECT_EQ(Sweep(faults, 2), (std::vector<std::string>{
                                    "transient 1:01",
                                    "transient 2:10",
                                    "transient 3:11 clean",
                                    "persistent 1:00",
                                    "persistent 2:10",
                                    "persistent 3:11 clean",
                                }));
}

TEST(FaultSweep, FailsWhenTheFirstTrialInjectsNothing) {
    CountingFaults faults;
    EXPECT_NONFATAL_FAILURE(Sweep(faults, 0), "the first trial injected nothing");
}

TEST(FaultSweep, FailsWhenTheBodyNeverArms) {
    CountingFaults faults;
    EXPECT_NONFATAL_FAILURE(SweepFaults(faults, [](FaultTrial &) {}), "never armed");
}

TEST(FaultSweep, FailsWhenNoEndComes) {
    CountingFaults faults;
    EXPECT_NONFATAL_FAILURE(SweepFaults(
                                faults,
                                [&faults](FaultTrial &trial) {
                                    trial.Armed([&faults] {
                                        while (faults.Allocate()) {
                                        }
                                    });
                                },
                                {Fault::kPersistent}, 50),
                            "still failing allocations after 50 trials");
}

} // namespace
