// Every string operation with the task allocator failing at each allocation in turn, once or
// from there on: the throwing forms raise std::bad_alloc ("bad allocation"), the Try forms
// return false, and neither leaves a block behind.
#include <functional>
#include <memory>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "support/core/TaskFree.h"
#include "support/core/osdep/AnsiToWide.h"
#include "support/core/osdep/WideToAnsi.h"
#include "support/throwing/String.h"
#include "support/throwing/TaskAlloc.h"
#include "support/throwing/TaskRealloc.h"
#include "support/throwing/WString.h"
#include "support/throwing/osdep/AnsiToWide.h"
#include "support/throwing/osdep/WideToAnsi.h"
#include "tests/common/FaultSweep.h"
#include "tests/support/TaskMemorySpy.h"

using namespace qz::wyr;

namespace {

// Strings made before the allocations are counted.
struct Kept {
    String narrow{"kept"};
    WString wide{L"kept"};
};

// Returns a std::string copy, so the result outlives the temporary String or WString that the
// operations below build and destroy within one expression.
std::string Text(const String &text) {
    return text.c_str();
}

// The ASCII texts of these tests, one byte a unit.
std::string Text(const WString &text) {
    std::string narrow;
    for (const wchar_t *unit = text.c_str(); *unit != 0; ++unit) {
        // The cast keeps the low byte, which is enough for the ASCII texts used here.
        narrow += static_cast<char>(*unit);
    }
    return narrow;
}

// One row of the sweep: a callable that performs an operation on fresh strings, with the outcome
// expected when memory suffices and when an allocation fails.
struct Operation {
    const char *name;
    // Gives the resulting text; false when a Try form reports failure.
    std::function<bool(Kept &, std::string &)> run;
    std::string text;      // with memory to spare
    std::string onFailure; // what a Try form leaves on failure; unused for the throwing forms
    bool raises;
};

// Stores the text and reports success, so a throwing form fits in one expression. If the operation
// raises while its argument is evaluated, this is not reached and the output stays empty.
bool Gives(std::string &out, const std::string &text) {
    out = text;
    return true;
}

// Lets a unique_ptr own a raw task block, so the block is freed even when the following
// TaskRealloc raises.
struct TaskBlockFree {
    void operator()(void *block) const { TaskFree(block); }
};

// The rows with raises set expect an exception, the others a false result. After a failure the Try
// forms that replace the whole string leave it empty, while TryAssign keeps the old "kept".
const Operation kOperations[] = {
    {"String(const char *)", [](Kept &, std::string &o) { return Gives(o, Text(String("abc"))); },
     "abc", "", true},
    {"String(const String &)",
     [](Kept &k, std::string &o) { return Gives(o, Text(String(k.narrow))); }, "kept", "", true},
    {"String(const WString &)",
     [](Kept &k, std::string &o) { return Gives(o, Text(String(k.wide))); }, "kept", "", true},
    {"WString(const wchar_t *)",
     [](Kept &, std::string &o) { return Gives(o, Text(WString(L"abc"))); }, "abc", "", true},
    {"WString(const char *)", [](Kept &, std::string &o) { return Gives(o, Text(WString("abc"))); },
     "abc", "", true},
    {"WString(const WString &)",
     [](Kept &k, std::string &o) { return Gives(o, Text(WString(k.wide))); }, "kept", "", true},
    {"String::assign",
     [](Kept &k, std::string &o) {
         // The 13 characters do not fit in the block made for the 4 of "kept", so this assignment
         // has to allocate.
         k.narrow.assign("a longer text", 13);
         return Gives(o, Text(k.narrow));
     },
     "a longer text", "", true},
    {"AnsiToWide", [](Kept &, std::string &o) { return Gives(o, Text(AnsiToWide("abc", 3, ""))); },
     "abc", "", true},
    {"WideToAnsi", [](Kept &, std::string &o) { return Gives(o, Text(WideToAnsi(L"abc", 3, ""))); },
     "abc", "", true},
    {"WideToAnsi of nothing",
     [](Kept &, std::string &o) { return Gives(o, Text(WideToAnsi(L"", 0, ""))); }, "", "", true},
    {"TaskAlloc then TaskRealloc",
     [](Kept &, std::string &o) {
         std::unique_ptr<void, TaskBlockFree> block(TaskAlloc(4));
         // On failure the old block stays, still owned.
         void *grown = TaskRealloc(block.get(), 4000);
         // The old block went into the grown one: only ownership is handed over.
         static_cast<void>(block.release());
         block.reset(grown);
         // Writing the last of the 4000 bytes shows that the grown block is usable to its end.
         static_cast<char *>(block.get())[3999] = 0;
         return Gives(o, "grown");
     },
     "grown", "", true},
    {"String::TryCopy",
     [](Kept &k, std::string &o) {
         const bool done = String::TryCopy("abc", k.narrow);
         // The text is read on both outcomes, because what a failed call leaves in the target is
         // checked too.
         o = Text(k.narrow);
         return done;
     },
     "abc", "", false},
    {"WString::TryCopy",
     [](Kept &k, std::string &o) {
         const bool done = WString::TryCopy(L"abc", k.wide);
         o = Text(k.wide);
         return done;
     },
     "abc", "", false},
    {"String::TryAssign",
     [](Kept &k, std::string &o) {
         const bool done = k.narrow.TryAssign("a longer text", 13);
         o = Text(k.narrow);
         return done;
     },
     "a longer text", "kept", false},
    {"TryAnsiToWide",
     [](Kept &k, std::string &o) {
         const bool done = TryAnsiToWide("abc", 3, "", k.wide);
         o = Text(k.wide);
         return done;
     },
     "abc", "", false},
    {"TryWideToAnsi",
     [](Kept &k, std::string &o) {
         const bool done = TryWideToAnsi(L"abc", 3, "", k.narrow);
         o = Text(k.narrow);
         return done;
     },
     "abc", "", false},
};

TEST(TaskMemoryFailureTest, EveryAllocationOfEveryOperationMayFail) {
    TaskMemorySpy spy;
    ASSERT_TRUE(spy.Registered());
    for (const Operation &operation : kOperations) {
        SCOPED_TRACE(operation.name);
        // SweepFaults runs this body repeatedly, so everything it changes is local and each run
        // starts from new strings.
        const auto body = [&](FaultTrial &trial) {
            // Taken before the strings exist and compared after they are destroyed, so any
            // difference is a block lost by the operation.
            const long outstanding = spy.Outstanding();
            bool done = false;
            bool raised = false;
            std::string text;
            std::string message;
            {
                // Built outside Armed, so the injected fault hits the operation and not this
                // setup. The enclosing block destroys the strings before the count is compared.
                Kept kept;
                trial.Armed([&] {
                    try {
                        done = operation.run(kept, text);
                    } catch (const std::bad_alloc &error) {
                        raised = true;
                        // The message is copied here because the exception object ends with the
                        // handler.
                        message = error.what();
                    }
                });
            }
            EXPECT_EQ(spy.Outstanding(), outstanding);
            // No fault was injected in this run, so the operation must have succeeded with its
            // full text, and the failure checks below do not apply.
            if (!trial.Injected()) {
                EXPECT_TRUE(done);
                EXPECT_EQ(text, operation.text);
                return;
            }
            if (operation.raises) {
                EXPECT_TRUE(raised);
                EXPECT_EQ(message, "bad allocation");
            } else {
                EXPECT_FALSE(raised);
                // A Try form has to report failure through its result, with no exception escaping
                // it.
                EXPECT_FALSE(done);
                EXPECT_EQ(text, operation.onFailure);
            }
        };
        // The transient kind shows recovery when later allocations work again; the persistent kind
        // also makes any allocation during cleanup or error handling fail.
        SweepFaults(spy, body, {Fault::kTransient, Fault::kPersistent}, 10);
    }
}

} // namespace
