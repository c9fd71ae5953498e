#pragma once

#include <windows.h>

#include <string>

#include "tests/common/FaultInjector.h"

// A counting stand-in for a loaded module's fread (msvcrt) that makes the nth read, or every
// read from the nth on (Fault), go wrong in one way.
enum class ReadFault {
    kShort, // the read gets the first half of what it asked for; the rest waits for the next
    kError, // the read fails in the runtime itself: the stream's handle cannot be read
};

// Redirects the module's fread to the stand-in; false when the module does not import it.
bool RedirectReads(HMODULE module);

class ReadFaults : public FaultInjector {
public:
    explicit ReadFaults(ReadFault kind) : kind_(kind) {}
    void Arm(Fault fault, long nth) override;
    void Disarm() override;
    long Asked() const override;
    // One letter a read since the last Arm, in order: r whole, s short, E failed.
    std::string Events() const;

private:
    ReadFault kind_;
};
