#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "tests/common/FaultInjector.h"

// One trial of a sweep: the nth allocation fails as `fault` says. The body does its set-up,
// makes the calls under test through Armed, and then checks what they left.
class FaultTrial {
public:
    FaultTrial(FaultInjector &injector, Fault fault, long nth)
        : injector_(injector), fault_(fault), nth_(nth) {}

    Fault fault() const { return fault_; }
    long nth() const { return nth_; }
    // "transient 3", "persistent 7": what a failure of this trial is traced with.
    std::string Name() const {
        return (fault_ == Fault::kTransient ? "transient " : "persistent ") + std::to_string(nth_);
    }

    // Runs `call` with the fault armed and returns its result; disarmed again on every path.
    template <class Call> auto Armed(Call &&call) -> decltype(call()) {
        const Disarming disarming(*this);
        injector_.Arm(fault_, nth_);
        return call();
    }

    bool WasArmed() const { return armed_; }
    // True when the calls under Armed asked for the nth allocation, so that it failed.
    bool Injected() const { return injected_; }

private:
    struct Disarming {
        explicit Disarming(FaultTrial &trial) : trial(trial) {}
        Disarming(const Disarming &) = delete;
        Disarming &operator=(const Disarming &) = delete;
        ~Disarming() {
            trial.injector_.Disarm();
            trial.armed_ = true;
            trial.injected_ = trial.injector_.Asked() >= trial.nth_;
        }
        FaultTrial &trial;
    };

    FaultInjector &injector_;
    Fault fault_;
    long nth_;
    bool armed_ = false;
    bool injected_ = false;
};

// For each fault in turn, runs `body` with the 1st, 2nd, ... allocation failing, until a trial
// asked for fewer allocations than its n: that trial injected nothing and ran as with memory to
// spare, so the body checks the full result there. Each trial is traced by its name. Fails when
// the first trial injects nothing (the calls allocate nothing, or not through this injector),
// when a body never arms, and when no end comes within `limit` trials.
inline void SweepFaults(FaultInjector &injector, const std::function<void(FaultTrial &)> &body,
                        std::initializer_list<Fault> faults = {Fault::kTransient,
                                                               Fault::kPersistent},
                        long limit = 1000) {
    for (Fault fault : faults) {
        for (long nth = 1;; ++nth) {
            FaultTrial trial(injector, fault, nth);
            SCOPED_TRACE(trial.Name());
            if (nth > limit) {
                ADD_FAILURE() << "still failing allocations after " << limit << " trials";
                return;
            }
            body(trial);
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            if (!trial.WasArmed()) {
                ADD_FAILURE() << "the trial never armed its fault";
                return;
            }
            if (!trial.Injected()) {
                if (nth == 1) {
                    ADD_FAILURE() << "the first trial injected nothing";
                    return;
                }
                break;
            }
        }
    }
}
