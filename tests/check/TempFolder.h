/*
 * Gives a test real files on disk: the constructor creates a new folder, PathOf and Write name and
 * fill files in it, and the destructor deletes them. Paths are therefore good only while the
 * object lives, and handles to the files must be closed before it goes. Only files directly in the
 * folder are deleted, not subfolders.
 */
#pragma once

#include <windows.h>

#include <string>

// A folder of its own under the system's temporary folder, removed with its files afterwards.
class TempFolder {
public:
    TempFolder() {
        char base[MAX_PATH];
        DWORD length = GetTempPathA(sizeof base, base);
        // CreateDirectoryA fails on a name that is taken, so success means the folder is new.
        // Process 4321 at tick 98765 starts with qzcheck-4321765 and counts up from there.
        for (unsigned attempt = GetCurrentProcessId() * 1000 + GetTickCount() % 1000;; ++attempt) {
            path_ = std::string(base, length) + "qzcheck-" + std::to_string(attempt);
            if (CreateDirectoryA(path_.c_str(), nullptr)) {
                break;
            }
        }
    }
    ~TempFolder() {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((path_ + "\\" + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            // The search handle keeps the folder in use, so it is closed before RemoveDirectoryA,
            // which also needs the folder empty.
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    std::string PathOf(const std::string &name) const { return path_ + "\\" + name; }

    // Writes `bytes` as they are and returns the file's path.
    std::string Write(const std::string &name, const std::string &bytes) const {
        std::string path = PathOf(name);
        // CREATE_ALWAYS replaces a file of the same name, so a test can write one name repeatedly.
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(file);
        }
        return path;
    }

    const std::string &Path() const { return path_; }

private:
    std::string path_;
};
