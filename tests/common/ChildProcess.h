#pragma once

// Windows: the programs a test runs (qzamqpws.exe, qzhostsvc.exe, test builds of them) sit next
// to the test program and are run as a person deploying them would, their output wherever the
// test wants it (pipes, files).

#include <windows.h>

#include <string>

// This test program's folder, with its trailing separator.
inline std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/") + 1);
}

struct ChildExit {
    bool started = false;
    DWORD code = ~0u; // the exit code; CreateProcessW's error when it did not start
};

// Runs `commandLine` (the program's quoted path first) with its standard output and error on
// `out` and `err`, which must be inheritable, and waits for it to end. A caller that reads pipes
// drains them on threads of its own while this waits. Wide, as cmd.exe starts a program, so
// that arguments the ANSI code page cannot hold reach it as typed.
inline ChildExit RunChild(std::wstring commandLine, HANDLE out, HANDLE err) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    ChildExit exit;
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        exit.code = GetLastError();
        return exit;
    }
    exit.started = true;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exit.code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exit;
}

// The same for a command line in the ANSI code page.
inline ChildExit RunChild(const std::string &commandLine, HANDLE out, HANDLE err) {
    const int size = static_cast<int>(commandLine.size());
    std::wstring wide(commandLine.size(), L'\0');
    wide.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, commandLine.data(), size, &wide[0], size)));
    return RunChild(wide, out, err);
}
