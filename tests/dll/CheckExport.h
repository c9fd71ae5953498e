#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "qzamqpws.h"
#include "tests/dll/FindExport.h"

// The check export of qzamqpws.dll loaded by name and taken by name, as the runtime takes it:
// a test suite loads it once in SetUpTestSuite and frees it in TearDownTestSuite.
class CheckExport {
public:
    // A missing DLL or export fails the suite's set-up.
    void Load() {
        dll_ = LoadLibraryA("qzamqpws.dll");
        ASSERT_NE(dll_, nullptr) << "LoadLibraryA failed with error " << GetLastError();
        check_ = FindExport<QzIsDuplicatedWSForDebugFn>(dll_, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
        ASSERT_NE(check_, nullptr);
    }
    void Free() {
        if (dll_ != nullptr) {
            FreeLibrary(dll_);
        }
        dll_ = nullptr;
        check_ = nullptr;
    }

    int operator()(const char *path) const { return check_(path); }

private:
    HMODULE dll_ = nullptr;
    QzIsDuplicatedWSForDebugFn check_ = nullptr;
};
