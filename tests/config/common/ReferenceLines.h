#pragma once

#include <string>
#include <vector>

// The lines of `bytes` as the line reader is meant to split them: CR, LF and NUL end a line; a
// line end that directly follows one of another kind is the second half of a pair and ends
// nothing; the previous end counts as NUL at the start, so a leading CR or LF is skipped. A last
// line without a line end counts when it holds at least one byte.
inline std::vector<std::string> ReferenceLines(const std::string &bytes) {
    auto isEnd = [](unsigned char c) { return c == '\r' || c == '\n' || c == '\0'; };
    std::vector<std::string> lines;
    unsigned char last = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (isEnd(c) && c != last) {
            ++i;
        }
        std::string line;
        while (i < bytes.size() && !isEnd(static_cast<unsigned char>(bytes[i]))) {
            line += bytes[i++];
        }
        if (i < bytes.size()) {
            last = static_cast<unsigned char>(bytes[i++]);
            lines.push_back(line);
        } else if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}
