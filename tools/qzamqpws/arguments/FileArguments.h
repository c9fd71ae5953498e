#pragma once

#include "tools/qzamqpws/arguments/Arguments.h"
#include "tools/qzamqpws/arguments/FileTarget.h"

#include <vector>

namespace qz::tool {

// True when `argument` (as typed) holds a * or ?, not counting the ? of a \\?\ prefix.
bool HasWildcard(const std::wstring &argument);

// True when `operand` names a folder by itself, without * or ?.
bool NamesFolder(const Argument &operand);

// check's file arguments as Windows programs take them, since cmd.exe leaves wildcards to the
// program: an argument with * or ? in its last part is replaced by the files that
// FindFirstFileW gives for it, in order, the argument's folder in front; folders among them
// are walked with `recursive` and left out without it. With `recursive`, a folder among the
// paths is replaced by the files in it and its subfolders whose names end in ".ini", each
// folder's names in order (a subfolder's files at its name's place) and folders that are
// reparse points (links) not entered. A listed path is joined with \\, and a / of the
// argument's folder becomes \\. Names are ordered by their UTF-16 units with ASCII
// letters' case ignored. Listing uses the \\?\ form, so it reaches paths of any length.
// Arguments are taken as typed (the wide command line): only a * or ? that was typed is a
// wildcard, never the ? of a \\?\ prefix. A typed or listed name that the ANSI code page
// cannot hold is given to the DLL by its short name, part by part (as TypedFile gives it), or,
// when a part has none, becomes a problem line that says `unwritable`.
// `operands` may hold null (--null).
std::vector<FileTarget> ExpandFileArguments(const std::vector<const Argument *> &operands,
                                            bool recursive, const char *unwritable);

} // namespace qz::tool
