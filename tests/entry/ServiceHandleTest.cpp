/*
 * Checks ownership of service handles by counting opens and closes in the fake, whose records
 * outlive the inner scopes where the owners are destroyed.
 */
#include <gtest/gtest.h>

#include <utility>

#include "entry/ServiceHandle.h"
#include "tests/entry/FakeServiceControl.h"

namespace {

using qz::entry::ServiceHandle;

TEST(ServiceHandle, MovesLeaveExactlyOneOwnerThatClosesOnce) {
    FakeServiceControl fake(FakeServiceControl::Situation{});
    {
        ServiceHandle first(fake, fake.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
        ServiceHandle second(std::move(first));
        EXPECT_FALSE(first.IsOpen()); // NOLINT(bugprone-use-after-move): the state under test
        EXPECT_EQ(fake.OpenHandles(), 1);

        // Taking another handle closes the one held before.
        ServiceHandle third(fake, fake.OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
        // Closes #1 and takes over #2; third is left empty, so the scope's end adds just one more
        // close.
        second = std::move(third);
        EXPECT_EQ(fake.OpenHandles(), 1);
        EXPECT_EQ(fake.Count("CloseServiceHandle"), 1);
    }
    EXPECT_EQ(fake.OpenHandles(), 0);
    EXPECT_EQ(fake.Count("CloseServiceHandle"), 2);
    // The message is evaluated only on failure, so an empty list is not indexed.
    EXPECT_TRUE(fake.Faults().empty()) << fake.Faults()[0];
}

TEST(ServiceHandle, LeavesANullHandleAlone) {
    FakeServiceControl fake(FakeServiceControl::Situation{});
    {
        ServiceHandle none(fake, nullptr);
        // The fake logs even a close of null, so zero calls shows that neither destructor made
        // one.
        ServiceHandle moved(std::move(none));
    }
    EXPECT_EQ(fake.Count("CloseServiceHandle"), 0);
}

} // namespace
