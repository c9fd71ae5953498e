#pragma once

#include <cstdio>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#include <unistd.h>
#endif

struct FileCloser {
    void operator()(FILE *stream) const {
        if (stream != nullptr) {
            // A deleter cannot report; the tests' streams are scratch files.
            (void)fclose(stream);
        }
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// A temporary file that is deleted when closed, or null. msvcrt's tmpfile picks names that
// collide between processes started at once, so every test opens its scratch files here: on
// Windows the name comes from GetTempFileNameA, elsewhere from mkstemp, both of which create the
// file atomically.
inline FILE *OpenTemporaryFile() {
#ifdef _WIN32
    char folder[MAX_PATH];
    char path[MAX_PATH];
    DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || GetTempFileNameA(folder, "qzt", 0, path) == 0) {
        return nullptr;
    }
    FILE *stream = fopen(path, "w+bD");
    if (stream == nullptr) {
        DeleteFileA(path);
    }
    return stream;
#else
    const char *folder = getenv("TMPDIR");
    std::string path =
        std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/qztXXXXXX";
    int descriptor = mkstemp(&path[0]);
    if (descriptor < 0) {
        return nullptr;
    }
    unlink(path.c_str());
    FILE *stream = fdopen(descriptor, "w+b");
    if (stream == nullptr) {
        close(descriptor);
    }
    return stream;
#endif
}

// A real temporary file holding `bytes`, positioned at its start.
inline FilePtr TempStream(const std::string &bytes) {
    FilePtr stream(OpenTemporaryFile());
    if (stream != nullptr) {
        if (fwrite(bytes.data(), 1, bytes.size(), stream.get()) != bytes.size()) {
            stream.reset(); // callers check for null
            return stream;
        }
        rewind(stream.get());
    }
    return stream;
}
