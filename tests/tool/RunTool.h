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

// The bytes a JSON string stands for, undoing the tool's decoding: U+DC80-U+DCFF alone is the
// byte it carries; everything else is encoded as the tool decoded it (the ANSI code page on
// Windows, UTF-8 elsewhere). False when a character has no such encoding.
bool BytesOf(const std::u16string &text, std::string &bytes);
