#pragma once

#include <windows.h>

// Points the import address table slot of `module` for `function` imported from `dll` (by
// name; the DLL name compared without regard to case) at `replacement`. Returns what the slot
// held before, or null when the module does not import that function by name.
void *RedirectImport(HMODULE module, const char *dll, const char *function, void *replacement);
