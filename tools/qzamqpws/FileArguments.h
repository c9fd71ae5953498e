#pragma once

#include <string>
#include <vector>

namespace qz::tool {

// One line of check's output to come: a path to check, or an argument that named no file.
struct CheckTarget {
    std::string path;
    bool null = false;             // --null: a null path for the DLL
    const char *problem = nullptr; // why the argument gave no file: nothing is checked
};

// check's file arguments as Windows programs take them, since cmd.exe leaves wildcards to the
// program: an argument with * or ? in its last part is replaced by the names FindFirstFileA
// gives for it (not "." and ".."), in order, the argument's folder in front. With `recursive`,
// each folder among the paths is replaced by the files in it and its subfolders whose names
// end in ".ini", each folder's names in order (a subfolder's files at its name's place) and
// folders that are reparse points (links) not entered. Names are ordered by their bytes with
// ASCII letters' case ignored. `operands` may hold null (--null).
std::vector<CheckTarget> ExpandFileArguments(const std::vector<const char *> &operands,
                                             bool recursive);

} // namespace qz::tool
