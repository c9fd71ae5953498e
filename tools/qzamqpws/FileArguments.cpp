#include "tools/qzamqpws/FileArguments.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace qz::tool {

namespace {

struct FoundName {
    std::string name;
    bool folder = false;
    bool link = false;
};

unsigned char FoldAscii(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

bool NameBefore(const FoundName &a, const FoundName &b) {
    const size_t n = std::min(a.name.size(), b.name.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a.name[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b.name[i]));
        if (x != y) {
            return x < y;
        }
    }
    return a.name.size() != b.name.size() ? a.name.size() < b.name.size() : a.name < b.name;
}

// The names FindFirstFileA gives for `pattern`, in order; false when it cannot give any.
bool FindNames(const std::string &pattern, std::vector<FoundName> &names) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        if (std::strcmp(data.cFileName, ".") != 0 && std::strcmp(data.cFileName, "..") != 0) {
            FoundName found;
            found.name = data.cFileName;
            found.folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            found.link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            names.push_back(found);
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
    std::sort(names.begin(), names.end(), NameBefore);
    return true;
}

bool HasWildcard(const char *argument) {
    return std::strpbrk(argument, "*?") != nullptr;
}

// The argument up to and with its last separator ("" when it has none, "C:" for "C:*.ini").
std::string FolderPart(const std::string &path) {
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        return path.substr(0, slash + 1);
    }
    return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : std::string();
}

// The separator to join names with: the one the argument uses.
char SeparatorOf(const std::string &path) {
    return path.find('\\') == std::string::npos && path.find('/') != std::string::npos ? '/' : '\\';
}

bool EndsWithIni(const std::string &name) {
    static const unsigned char kIni[] = {'.', 'i', 'n', 'i'};
    if (name.size() < 4) {
        return false;
    }
    for (size_t i = 0; i < 4; ++i) {
        if (FoldAscii(static_cast<unsigned char>(name[name.size() - 4 + i])) != kIni[i]) {
            return false;
        }
    }
    return true;
}

bool IsFolder(const std::string &path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string Joined(const std::string &folder, char separator, const std::string &name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) {
        return folder + name;
    }
    return folder + separator + name;
}

// The .ini files under `folder`; false when the folder itself cannot be listed.
bool WalkFolder(const std::string &folder, char separator, std::vector<CheckTarget> &targets) {
    std::vector<FoundName> names;
    if (!FindNames(Joined(folder, separator, "*"), names)) {
        return false;
    }
    for (const FoundName &found : names) {
        const std::string path = Joined(folder, separator, found.name);
        if (found.folder) {
            if (!found.link && !WalkFolder(path, separator, targets)) {
                CheckTarget target;
                target.path = path;
                target.problem = "cannot list the folder";
                targets.push_back(target);
            }
        } else if (EndsWithIni(found.name)) {
            CheckTarget target;
            target.path = path;
            targets.push_back(target);
        }
    }
    return true;
}

void AddPath(const std::string &path, bool recursive, std::vector<CheckTarget> &targets) {
    CheckTarget target;
    target.path = path;
    if (recursive && IsFolder(path)) {
        const size_t before = targets.size();
        if (!WalkFolder(path, SeparatorOf(path), targets)) {
            target.problem = "cannot list the folder";
        } else if (targets.size() == before) {
            target.problem = "no .ini file in the folder";
        } else {
            return;
        }
    }
    targets.push_back(target);
}

} // namespace

std::vector<CheckTarget> ExpandFileArguments(const std::vector<const char *> &operands,
                                             bool recursive) {
    std::vector<CheckTarget> targets;
    for (const char *operand : operands) {
        if (operand == nullptr) {
            CheckTarget target;
            target.null = true;
            targets.push_back(target);
            continue;
        }
        if (!HasWildcard(operand)) {
            AddPath(operand, recursive, targets);
            continue;
        }
        std::vector<FoundName> names;
        if (!FindNames(operand, names) || names.empty()) {
            CheckTarget target;
            target.path = operand;
            target.problem = "no file matches";
            targets.push_back(target);
            continue;
        }
        const std::string folder = FolderPart(operand);
        for (const FoundName &found : names) {
            AddPath(folder + found.name, recursive, targets);
        }
    }
    return targets;
}

} // namespace qz::tool
