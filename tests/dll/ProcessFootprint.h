#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// What a process holds that a DLL could leave behind. Wine's GetProcessHandleCount and
// PrivateUsage report constants, so each is taken by a measure that moves: the next free TLS
// index, the value of a fresh handle (the lowest free slot, pushed up by leaked handles) and the
// committed private memory summed over the address space.
struct ProcessFootprint {
    DWORD nextTlsIndex;
    uintptr_t freshHandle;
    size_t privateBytes;
};

inline DWORD NextTlsIndex() {
    DWORD index = TlsAlloc();
    if (index != TLS_OUT_OF_INDEXES) {
        TlsFree(index);
    }
    return index;
}

inline uintptr_t FreshHandleValue() {
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    uintptr_t value = reinterpret_cast<uintptr_t>(event);
    if (event != nullptr) {
        CloseHandle(event);
    }
    return value;
}

inline size_t CommittedPrivateBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    const char *address = nullptr;
    while (VirtualQuery(address, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) {
            total += region.RegionSize;
        }
        const char *next = static_cast<const char *>(region.BaseAddress) + region.RegionSize;
        if (next <= address) {
            break;
        }
        address = next;
    }
    return total;
}

inline ProcessFootprint MeasureFootprint() {
    return {NextTlsIndex(), FreshHandleValue(), CommittedPrivateBytes()};
}
