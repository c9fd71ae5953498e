#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FileCloser {
    void operator()(FILE *stream) const {
        if (stream != nullptr) {
            fclose(stream);
        }
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// A real temporary file holding `bytes`, positioned at its start.
inline FilePtr TempStream(const std::string &bytes) {
    FilePtr stream(tmpfile());
    if (stream != nullptr) {
        fwrite(bytes.data(), 1, bytes.size(), stream.get());
        rewind(stream.get());
    }
    return stream;
}
