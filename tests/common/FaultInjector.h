#pragma once

// How an injected allocation failure behaves.
enum class Fault {
    kTransient,  // the nth allocation alone fails: memory is there again at once
    kPersistent, // the nth and every later one fails, as when memory stays exhausted
};

// Makes the allocations of one allocator fail on demand: the reader's heap hooks, the COM task
// allocator's spy, the imports of a loaded module. Allocations are counted from 1 from the last
// Arm, failed ones included.
class FaultInjector {
public:
    // Restarts the count; the nth allocation from now fails as `fault` says. With nth 0 nothing
    // fails and the allocations are only counted.
    virtual void Arm(Fault fault, long nth) = 0;
    // Nothing fails any more; the count stays for Asked.
    virtual void Disarm() = 0;
    // Allocations asked for since the last Arm.
    virtual long Asked() const = 0;

protected:
    FaultInjector() = default;
    FaultInjector(const FaultInjector &) = default;
    FaultInjector &operator=(const FaultInjector &) = default;
    ~FaultInjector() = default;
};
