#pragma once

#include <string>
#include <vector>

// What one run of a program gave.
struct ProgramRun {
    int exitStatus = -1;
    std::string out; // standard output, byte for byte
    std::string err;
};

// Runs `program` with `args`, its standard output and error sent to files in `folder` and read
// back. On Windows the program is found in this test program's own folder.
ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::string &folder);

#ifdef _WIN32
// `ansi` decoded from the ANSI code page.
std::wstring WideOf(const std::string &ansi);

// The same with a wide command line, as cmd.exe starts a program: arguments that the ANSI code
// page cannot hold reach it as typed, through GetCommandLineW.
ProgramRun RunProgram(const std::string &program, const std::vector<std::wstring> &args,
                      const std::string &folder);
#endif

// The bytes an exact JSON string stands for, encoded as the tool decoded them (the ANSI code
// page on Windows, UTF-8 elsewhere). False when a character has no such encoding, or is the
// U+FFFD of a byte that did not decode (whose bytes are in the member beside).
bool BytesOf(const std::u16string &text, std::string &bytes);
