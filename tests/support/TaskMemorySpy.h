#pragma once

#include <objbase.h>
#include <objidl.h>

#include <functional>
#include <utility>

#include "tests/common/FaultInjector.h"

// Watches the COM task allocator of this process while in scope: counts the blocks it hands
// out and takes back, and makes allocations and growing reallocations fail on demand.
class TaskMemorySpy : public IMallocSpy, public FaultInjector {
public:
    TaskMemorySpy();
    ~TaskMemorySpy();
    TaskMemorySpy(const TaskMemorySpy &) = delete;
    TaskMemorySpy &operator=(const TaskMemorySpy &) = delete;

    bool Registered() const { return registered; }
    // Blocks handed out and not yet taken back since the spy was registered.
    long Outstanding() const { return outstanding; }

    void Arm(Fault fault, long nth) override {
        armedAt = Counted();
        failAt = nth > 0 ? armedAt + nth - 1 : -1;
        failOn = fault == Fault::kPersistent;
    }
    void Disarm() override { failAt = -1; }
    // Runs `action` once, inside the next allocation that succeeds: what a caller reads before
    // and after it allocates can differ, as when another thread writes it meanwhile.
    void AtNextAllocation(std::function<void()> action) { atNextAllocation = std::move(action); }
    long Asked() const override { return Counted() - armedAt; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void **object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    SIZE_T STDMETHODCALLTYPE PreAlloc(SIZE_T size) override;
    void *STDMETHODCALLTYPE PostAlloc(void *actual) override;
    void *STDMETHODCALLTYPE PreFree(void *request, BOOL spied) override;
    void STDMETHODCALLTYPE PostFree(BOOL) override {}
    SIZE_T STDMETHODCALLTYPE PreRealloc(void *request, SIZE_T size, void **actual,
                                        BOOL spied) override;
    void *STDMETHODCALLTYPE PostRealloc(void *actual, BOOL spied) override;
    void *STDMETHODCALLTYPE PreGetSize(void *request, BOOL) override { return request; }
    SIZE_T STDMETHODCALLTYPE PostGetSize(SIZE_T size, BOOL) override { return size; }
    void *STDMETHODCALLTYPE PreDidAlloc(void *request, BOOL) override { return request; }
    int STDMETHODCALLTYPE PostDidAlloc(void *, BOOL, int actual) override { return actual; }
    void STDMETHODCALLTYPE PreHeapMinimize() override {}
    void STDMETHODCALLTYPE PostHeapMinimize() override {}

private:
    bool Fails();
    // Allocations and growing reallocations asked for since the spy was registered, failed
    // ones included.
    long Counted() const { return allocations + failedSoFar; }

    bool registered = false;
    long outstanding = 0;
    long allocations = 0;
    long failedSoFar = 0;
    long armedAt = 0;
    long failAt = -1;
    bool failOn = false;
    std::function<void()> atNextAllocation;
    void *reallocRequest = nullptr;
    SIZE_T reallocSize = 0;
};
