#pragma once

// Runs the programs that sit next to the test program (the stand-in host service's
// qzhostsvc.exe, the tool qzamqpws.exe) as a person deploying them would.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

inline std::string ProgramDirectory() {
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory(path, length);
    return directory.substr(0, directory.find_last_of('\\') + 1);
}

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
// their own; the error pipe is drained by a thread so that neither can fill up and stall it.
inline ToolRun RunProgram(const std::string &program, const std::string &arguments) {
    ToolRun run;
    std::string command = "\"" + ProgramDirectory() + program + "\" " + arguments;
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
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process = {};
    BOOL created = CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                  &startup, &process);
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (!created) {
        ADD_FAILURE() << "cannot run " << command << ": error " << GetLastError();
        CloseHandle(outRead);
        CloseHandle(errRead);
        return run;
    }
    std::thread errors([&] { detail::ReadAll(errRead, run.errors); });
    detail::ReadAll(outRead, run.output);
    errors.join();
    CloseHandle(outRead);
    CloseHandle(errRead);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return run;
}

// Runs qzhostsvc.exe (next to this program).
inline ToolRun RunHostTool(const std::string &arguments) {
    return RunProgram("qzhostsvc.exe", arguments);
}
