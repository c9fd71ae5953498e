#pragma once

#include "tools/qzamqpws/arguments/Arguments.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qz::tool {

// A file named on the command line or listed for it, as the narrow functions take its path
// (the DLL and the reader open files through them), or why there is none.
struct FileTarget {
    // What the DLL or the reader is given, in the ANSI code page; for a problem, the argument
    // or the listed name as the code page shows it.
    std::string path;
    // The name as typed or listed, when `path` holds the short (8.3) form of a part that the
    // ANSI code page cannot hold; empty otherwise (always off Windows).
    std::wstring longPath;
    bool null = false;             // check's --null: a null path for the DLL
    const char *problem = nullptr; // why the argument gave no file: nothing is read
};

// check's problem for a name that no form in the ANSI code page names.
constexpr char kDllCannotOpen[] =
    "the name cannot be written in the ANSI code page, so the DLL cannot open it";

// dump's and get's problem for a name that no form in the ANSI code page names.
constexpr char kReaderCannotOpen[] =
    "the name cannot be written in the ANSI code page, so the reader cannot open it";

// A path as typed (a * or ? in it is no wildcard) as the narrow functions are to be given it.
// On Windows the ANSI code page's form, each part the code page cannot hold replaced by its
// short name, `longPath` then the path as typed; `problem` is `unwritable` when such a part
// has no short name (none on the volume, or no such file). Off Windows the argument's bytes.
FileTarget TypedFile(const Argument &operand, const char *unwritable);

// The files that a dump or get argument names: on Windows, where cmd.exe leaves wildcards to
// the program, the files a * or ? matches (folders left out), or the one line that says none
// does; otherwise the file TypedFile gives.
std::vector<FileTarget> ReaderFiles(const Argument &operand);

// get's problem for a section or key name that the ANSI code page cannot hold: the ? in its
// place would find another name.
constexpr char kReaderCannotFind[] =
    "the name cannot be written in the ANSI code page, so the reader cannot look it up";

// dump's and get's line on stderr for a file that cannot be read, "qzamqpws: PATH: PROBLEM";
// false, and nothing said, when there is no problem.
bool SaidWhyUnread(const FileTarget &file);

// The JSON members "path" and, beside a short name, "longPath" (the object's braces are the
// caller's).
void WriteJsonPath(FILE *out, const FileTarget &target);

} // namespace qz::tool
