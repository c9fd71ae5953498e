#pragma once

#include "config/base/ConfigStatus.h"
#include "config/document/ConfigFile.h"
#include "tools/qzamqpws/text/Escape.h"

namespace qz::tool {

// The tool's own reading of a file, made after the DLL answered for it: the DLL's load and
// comparison again, kept so that the answer can be told in words, and so that a file that
// changed between the two reads is told apart from one that did not.
class CheckReading {
public:
    explicit CheckReading(const char *path); // null allowed
    ~CheckReading();
    CheckReading(const CheckReading &) = delete;
    CheckReading &operator=(const CheckReading &) = delete;

    // The reader's load status of this reading.
    ConfigStatus LoadStatus() const { return status_; }

    // Why the DLL answered `answer` (1 debug copy, 0 not), in words: "not loadable: file not
    // found", "debug copy: Service/Tags is \"zentrixdebug\" (line 4)", ... A value is quoted up
    // to kQuotedBytes. When this reading gives the other answer the words say that the file
    // changed; when memory ran out before this reading had an answer of its own, that they
    // cannot explain it. Returns false in that last case only.
    bool WriteReason(TextWriter &out, int answer) const;

private:
    void WriteReading(TextWriter &out) const;

    const char *path_;
    ConfigFile *document_ = nullptr;
    ConfigStatus status_ = kConfigErrNoMemory;
    int tagsFound_ = 0;          // ReadServiceTags's result
    const char *tags_ = nullptr; // the decoded text, or the stored one when decoding failed
    size_t tagsLength_ = 0;      // a decoded text may hold NULs
    const char *stored_ = nullptr;
    long line_ = 0;
    int verdict_ = 1;         // this reading's answer, counted as the DLL counts
    bool unsure_ = false;     // memory ran out somewhere on the way to verdict_
    bool looksUtf16_ = false; // no Service/Tags, and every other byte of the file is NUL
};

} // namespace qz::tool
