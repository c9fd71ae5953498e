#pragma once

// Runs the programs that sit next to the test program (the stand-in host service's
// qzhostsvc.exe, the tool qzamqpws.exe) as a person deploying them would.

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/common/ChildProcess.h"

#include <string>
#include <thread>

struct ToolRun {
    DWORD code = ~0u;
    std::string output;
    std::string errors;
};

namespace detail {

inline void ReadAll(HANDLE readEnd, std::string &into) {
    char buffer[256];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        into.append(buffer, got);
    }
}

} // namespace detail

// Runs a program next to this one with its standard output and standard error in pipes of
// their own, each drained by a thread so that neither can fill up and stall it.
inline ToolRun RunProgram(const std::string &program, const std::string &arguments) {
    ToolRun run;
    const std::string command = "\"" + ProgramFolder() + program + "\" " + arguments;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE outRead = nullptr;
    HANDLE outWrite = nullptr;
    HANDLE errRead = nullptr;
    HANDLE errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inheritable, 0)) {
        ADD_FAILURE() << "CreatePipe failed with error " << GetLastError();
        return run;
    }
    if (!CreatePipe(&errRead, &errWrite, &inheritable, 0)) {
        ADD_FAILURE() << "CreatePipe failed with error " << GetLastError();
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return run;
    }
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    std::thread output([&] { detail::ReadAll(outRead, run.output); });
    std::thread errors([&] { detail::ReadAll(errRead, run.errors); });
    const ChildExit exit = RunChild(command, outWrite, errWrite);
    // The readers see the end of their pipes once the child and this side have closed them.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    output.join();
    errors.join();
    CloseHandle(outRead);
    CloseHandle(errRead);
    if (!exit.started) {
        ADD_FAILURE() << "cannot run " << command << ": error " << exit.code;
        return run;
    }
    run.code = exit.code;
    return run;
}

// Runs qzhostsvc.exe (next to this program).
inline ToolRun RunHostTool(const std::string &arguments) {
    return RunProgram("qzhostsvc.exe", arguments);
}
