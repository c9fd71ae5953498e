#pragma once

#include <objbase.h>
#include <objidl.h>

// Watches the COM task allocator of this process while in scope: counts the blocks it hands
// out and takes back, and can make a chosen allocation fail.
class TaskMemorySpy : public IMallocSpy {
public:
    TaskMemorySpy();
    ~TaskMemorySpy();
    TaskMemorySpy(const TaskMemorySpy &) = delete;
    TaskMemorySpy &operator=(const TaskMemorySpy &) = delete;

    bool Registered() const { return registered; }
    // Blocks handed out and not yet taken back since the spy was registered.
    long Outstanding() const { return outstanding; }
    long Allocations() const { return allocations; }
    // The allocation or growing reallocation with this 0-based number from now fails.
    void FailAllocation(long index) {
        failAt = allocations + failedSoFar + index;
        failOn = false;
    }
    // The allocation with this 0-based number from now fails, and so does every later one,
    // until StopFailing.
    void FailAllocationsFrom(long index) {
        FailAllocation(index);
        failOn = true;
    }
    void StopFailing() { failAt = -1; }
    // Allocations and growing reallocations asked for since the spy was registered, failed
    // ones included.
    long Asked() const { return allocations + failedSoFar; }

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

    bool registered = false;
    long outstanding = 0;
    long allocations = 0;
    long failedSoFar = 0;
    long failAt = -1;
    bool failOn = false;
    void *reallocRequest = nullptr;
    SIZE_T reallocSize = 0;
};
