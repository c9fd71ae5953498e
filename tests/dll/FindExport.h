#pragma once

#include <windows.h>

// An export taken by name, as the runtime takes it. Through void *: FARPROC's own signature says
// nothing about the export's.
template <class Function> Function FindExport(HMODULE dll, const char *name) {
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
}
