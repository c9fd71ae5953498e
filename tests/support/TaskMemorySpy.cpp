/*
 * Follows the blocks of the COM task allocator through the pre and post hooks that COM calls
 * around each operation. The pre hooks decide whether a request is to fail, and the post hooks
 * count what really succeeded.
 */
#include "tests/support/TaskMemorySpy.h"

namespace {
// Too large for any heap: the allocator then returns null and keeps the old block.
constexpr SIZE_T kImpossibleSize = ~SIZE_T(0) - 64;
} // namespace

TaskMemorySpy::TaskMemorySpy() {
    registered = SUCCEEDED(::CoRegisterMallocSpy(this));
}

TaskMemorySpy::~TaskMemorySpy() {
    if (registered) {
        ::CoRevokeMallocSpy();
    }
}

HRESULT TaskMemorySpy::QueryInterface(REFIID riid, void **object) {
    if (riid == IID_IUnknown || riid == IID_IMallocSpy) {
        *object = this;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

bool TaskMemorySpy::Fails() {
    const long index = Counted();
    // Armed for the second request at a count of 5, failAt is 6: request 5 passes and 6 fails.
    // After that a transient fault lets 7 pass, while a persistent one goes on failing.
    if (failAt < 0 || (failOn ? index < failAt : index != failAt)) {
        return false;
    }
    ++failedSoFar;
    return true;
}

// A zero result makes the allocation fail.
SIZE_T TaskMemorySpy::PreAlloc(SIZE_T size) {
    return Fails() ? 0 : size;
}

void *TaskMemorySpy::PostAlloc(void *actual) {
    if (actual != nullptr) {
        ++allocations;
        ++outstanding;
        if (atNextAllocation) {
            // Cleared before it runs, so an allocation made by the action can't start it again.
            std::exchange(atNextAllocation, nullptr)();
        }
    }
    return actual;
}

void *TaskMemorySpy::PreFree(void *request, BOOL) {
    if (request != nullptr) {
        --outstanding;
    }
    return request;
}

SIZE_T TaskMemorySpy::PreRealloc(void *request, SIZE_T size, void **actual, BOOL) {
    *actual = request;
    // Kept because PostRealloc receives neither the old block nor the size.
    reallocRequest = request;
    reallocSize = size;
    return size > 0 && Fails() ? kImpossibleSize : size;
}

void *TaskMemorySpy::PostRealloc(void *actual, BOOL) {
    if (reallocRequest == nullptr && actual != nullptr) {
        ++allocations;
        ++outstanding;
    } else if (reallocRequest != nullptr && reallocSize == 0) {
        --outstanding;
    } else if (actual != nullptr) {
        ++allocations;
    }
    return actual;
}
