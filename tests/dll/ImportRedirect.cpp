/*
 * Walks a loaded module's import table in memory and overwrites one function's address slot, so
 * that later calls through that slot reach the replacement. RedirectImport finds the descriptor of
 * the DLL, steps through its names and slots side by side and hands the first match to Swap. A
 * null result also covers a slot whose page could not be made writable.
 */
#include "tests/dll/ImportRedirect.h"

#include <cstring>

namespace {

template <class T> T *At(HMODULE module, DWORD rva) {
    return reinterpret_cast<T *>(reinterpret_cast<BYTE *>(module) + rva);
}

void *Swap(ULONG_PTR *slot, void *replacement) {
    DWORD protection = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) {
        return nullptr;
    }
    void *previous = reinterpret_cast<void *>(*slot);
    *slot = reinterpret_cast<ULONG_PTR>(replacement);
    // VirtualProtect fails without a place for the old protection, so the variable is reused for
    // it once its value has been passed in.
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}

} // namespace

void *RedirectImport(HMODULE module, const char *dll, const char *function, void *replacement) {
    const auto *dos = At<IMAGE_DOS_HEADER>(module, 0);
    const auto *nt = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) {
        return nullptr;
    }
    for (auto *descriptor = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        // The name table stays as linked; the address table holds the bound addresses.
        if (_stricmp(At<char>(module, descriptor->Name), dll) != 0 ||
            descriptor->OriginalFirstThunk == 0) {
            continue;
        }
        auto *names = At<IMAGE_THUNK_DATA>(module, descriptor->OriginalFirstThunk);
        auto *slots = At<IMAGE_THUNK_DATA>(module, descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name record to follow; the loop still advances both
            // tables, which keeps each name beside its own slot.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto *byName = At<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char *>(byName->Name), function) == 0) {
                return Swap(&slots->u1.Function, replacement);
            }
        }
    }
    return nullptr;
}
