#include "tools/qzamqpws/arguments/FileArguments.h"

#include "tools/qzamqpws/text/AnsiText.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace qz::tool {

namespace {

struct FoundName {
    std::wstring name;
    std::wstring shortName; // empty when the name is its own short form, or the volume has none
    bool folder = false;
    bool link = false;
};

// A path on its way down a listing: as listed, and as the DLL is to be given it.
struct ListedPath {
    std::wstring wide;
    std::string dll;        // each part as the ANSI code page holds it, or its short name
    bool shortened = false; // a part of `dll` is a short name
    bool writable = true;   // false: a part has neither form, and the DLL cannot open the path
};

wchar_t FoldAscii(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool NameBefore(const FoundName &a, const FoundName &b) {
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const wchar_t x = FoldAscii(a.name[i]);
        const wchar_t y = FoldAscii(b.name[i]);
        if (x != y) {
            return x < y;
        }
    }
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
}

bool StartsWith(const std::wstring &text, const wchar_t *start) {
    return text.compare(0, std::wcslen(start), start) == 0;
}

// The form the wide functions take for a path of any length: \\?\ and the full path
// (\\?\UNC\ for a share). Without it they stop at MAX_PATH on Windows.
std::wstring LongForm(const std::wstring &path) {
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) {
        return path;
    }
    DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) {
        return path;
    }
    std::wstring full(n, L'\0');
    n = GetFullPathNameW(path.c_str(), n, &full[0], nullptr);
    full.resize(n);
    if (StartsWith(full, L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

// The names FindFirstFileW gives for `pattern`, in order; false when it cannot give any.
bool FindNames(const std::wstring &pattern, std::vector<FoundName> &names) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(LongForm(pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        if (std::wcscmp(data.cFileName, L".") != 0 && std::wcscmp(data.cFileName, L"..") != 0) {
            FoundName found;
            found.name = data.cFileName;
            found.shortName = data.cAlternateFileName;
            found.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            found.link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            names.push_back(found);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(), NameBefore);
    return true;
}

// The length of the \\?\ prefix that `path` starts with, 0 without one: its ? is part of the
// form, not a wildcard.
size_t VerbatimPrefix(const std::wstring &path) {
    return StartsWith(path, L"\\\\?\\") ? 4 : 0;
}

// The argument up to and with its last separator ("" when it has none, "C:" for "C:*.ini").
std::wstring FolderPart(const std::wstring &path) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        return path.substr(0, slash + 1);
    }
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring();
}

// A listed path is written with Windows' own separator throughout, whichever the argument
// used, so that a file is shown alike however it was reached. A \\?\ path takes no /.
std::wstring WithBackslashes(std::wstring path) {
    if (VerbatimPrefix(path) == 0) {
        std::replace(path.begin(), path.end(), L'/', L'\\');
    }
    return path;
}

bool EndsWithIni(const std::wstring &name) {
    static const wchar_t kIni[] = L".ini";
    if (name.size() < 4) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (FoldAscii(name[name.size() - 4 + i]) != kIni[i]) {
            return false;
        }
    }
    return true;
}

bool IsFolder(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(LongForm(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// `folder` and `name` with a \ between them unless `folder` ends in a separator (or is "" or
// a drive such as "C:", which a separator would change).
template <class Text> Text Joined(const Text &folder, const Text &name) {
    if (folder.empty() || folder.back() == '\\' || folder.back() == '/' || folder.back() == ':') {
        return folder + name;
    }
    return folder + static_cast<typename Text::value_type>('\\') + name;
}

ListedPath Child(const ListedPath &folder, const FoundName &found) {
    ListedPath child = folder;
    child.wide = Joined(folder.wide, found.name);
    std::string part;
    if (ToAnsi(found.name, part)) {
        child.dll = Joined(folder.dll, part);
    } else if (!found.shortName.empty() && ToAnsi(found.shortName, part)) {
        child.dll = Joined(folder.dll, part);
        child.shortened = true;
    } else {
        child.writable = false;
    }
    return child;
}

// `unwritable`: the problem when no form in the ANSI code page names the path.
FileTarget TargetOf(const ListedPath &path, const char *problem, const char *unwritable) {
    FileTarget target;
    if (!path.writable) {
        static_cast<void>(ToAnsi(path.wide, target.path));
        target.problem = problem != nullptr ? problem : unwritable;
        return target;
    }
    target.path = path.dll;
    target.problem = problem;
    if (path.shortened) {
        target.longPath = path.wide;
    }
    return target;
}

// The .ini files under `folder`; false when the folder itself cannot be listed.
bool WalkFolder(const ListedPath &folder, const char *unwritable,
                std::vector<FileTarget> &targets) {
    std::vector<FoundName> names;
    if (!FindNames(Joined(folder.wide, std::wstring(L"*")), names)) {
        return false;
    }
    for (const FoundName &found : names) {
        const ListedPath path = Child(folder, found);
        if (found.folder) {
            if (!found.link && !WalkFolder(path, unwritable, targets)) {
                targets.push_back(TargetOf(path, "cannot list the folder", unwritable));
            }
        } else if (EndsWithIni(found.name)) {
            targets.push_back(TargetOf(path, nullptr, unwritable));
        }
    }
    return true;
}

// A folder's .ini files, or the line that says why there are none.
void AddFolder(const ListedPath &folder, const char *unwritable, std::vector<FileTarget> &targets) {
    const size_t before = targets.size();
    if (!WalkFolder(folder, unwritable, targets)) {
        targets.push_back(TargetOf(folder, "cannot list the folder", unwritable));
    } else if (targets.size() == before) {
        targets.push_back(TargetOf(folder, "no .ini file in the folder", unwritable));
    }
}

// The short (8.3) name of the last part of `path`; empty when it has none or is not there.
std::wstring ShortNameOf(const std::wstring &path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(LongForm(path).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return std::wstring();
    }
    FindClose(find);
    return data.cAlternateFileName;
}

// A typed path as the DLL is to be given it: the ANSI code page's form, each part that the code
// page cannot hold replaced by its short name. The separators stay as typed. A part with * or ?
// is never looked up, which would give a matching file's short name for a name never typed.
ListedPath TypedPath(const std::wstring &typed) {
    ListedPath path;
    path.wide = typed;
    if (ToAnsi(typed, path.dll)) {
        return path;
    }
    path.dll.clear();
    for (size_t begin = 0;;) {
        const size_t found = typed.find_first_of(L"\\/", begin);
        const size_t end = found == std::wstring::npos ? typed.size() : found;
        std::string part;
        const std::wstring typedPart = typed.substr(begin, end - begin);
        if (!ToAnsi(typedPart, part)) {
            if (HasWildcard(typedPart) || !ToAnsi(ShortNameOf(typed.substr(0, end)), part) ||
                part.empty()) {
                path.writable = false;
                return path;
            }
            path.shortened = true;
        }
        path.dll += part;
        if (end == typed.size()) {
            return path;
        }
        path.dll += static_cast<char>(typed[end]);
        begin = end + 1;
    }
}

// The files that a wildcard argument matches.
void AddMatches(const std::wstring &pattern, bool recursive, const char *unwritable,
                std::vector<FileTarget> &targets) {
    std::vector<FoundName> names;
    const ListedPath folder = TypedPath(WithBackslashes(FolderPart(pattern)));
    const size_t before = targets.size();
    if (FindNames(pattern, names)) {
        for (const FoundName &found : names) {
            if (!found.folder) {
                targets.push_back(TargetOf(Child(folder, found), nullptr, unwritable));
            } else if (recursive) {
                AddFolder(Child(folder, found), unwritable, targets);
            }
        }
    }
    if (targets.size() == before) {
        FileTarget target;
        static_cast<void>(ToAnsi(pattern, target.path));
        target.problem = "no file matches";
        targets.push_back(target);
    }
}

} // namespace

FileTarget TypedFile(const Argument &operand, const char *unwritable) {
    return TargetOf(TypedPath(operand.typed), nullptr, unwritable);
}

bool HasWildcard(const std::wstring &argument) {
    return argument.find_first_of(L"*?", VerbatimPrefix(argument)) != std::wstring::npos;
}

bool NamesFolder(const Argument &operand) {
    return !operand.typed.empty() && !HasWildcard(operand.typed) && IsFolder(operand.typed);
}

std::vector<FileTarget> ExpandFileArguments(const std::vector<const Argument *> &operands,
                                            bool recursive, const char *unwritable) {
    std::vector<FileTarget> targets;
    for (const Argument *operand : operands) {
        if (operand == nullptr) {
            FileTarget target;
            target.null = true;
            targets.push_back(target);
        } else if (HasWildcard(operand->typed)) {
            AddMatches(operand->typed, recursive, unwritable, targets);
        } else if (recursive && NamesFolder(*operand)) {
            AddFolder(TypedPath(WithBackslashes(operand->typed)), unwritable, targets);
        } else {
            targets.push_back(TypedFile(*operand, unwritable));
        }
    }
    return targets;
}

} // namespace qz::tool
