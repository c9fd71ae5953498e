#include "tests/dll/ReadFaults.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tests/dll/ImportRedirect.h"

namespace {

// The test program's own state; the module under test knows nothing of it.
struct Reads {
    ReadFault kind = ReadFault::kShort;
    Fault fault = Fault::kTransient;
    long nth = 0; // 0: nothing goes wrong
    long asked = 0;
    std::string events;
    size_t(__cdecl *fread)(void *, size_t, size_t, FILE *) = nullptr;
};
Reads reads;

// Reads through the runtime while the stream's descriptor stands for the write end of a pipe,
// so that the runtime's own read fails and sets the stream's error indicator. The descriptor
// gets its file back afterwards; no handle stays behind.
size_t FailedRead(void *buffer, size_t size, size_t count, FILE *stream) {
    const int descriptor = _fileno(stream);
    int ends[2];
    if (_pipe(ends, 64, _O_BINARY) != 0) {
        return 0;
    }
    const int saved = _dup(descriptor);
    const bool swapped = saved >= 0 && _dup2(ends[1], descriptor) == 0;
    _close(ends[0]);
    _close(ends[1]);
    const size_t got = swapped ? reads.fread(buffer, size, count, stream) : 0;
    if (saved >= 0) {
        _dup2(saved, descriptor);
        _close(saved);
    }
    return got;
}

size_t __cdecl FaultedFread(void *buffer, size_t size, size_t count, FILE *stream) {
    const long index = ++reads.asked;
    const bool faulted = reads.nth > 0 && (reads.fault == Fault::kPersistent ? index >= reads.nth
                                                                             : index == reads.nth);
    if (!faulted) {
        reads.events += 'r';
        return reads.fread(buffer, size, count, stream);
    }
    if (reads.kind == ReadFault::kError) {
        reads.events += 'E';
        return FailedRead(buffer, size, count, stream);
    }
    const size_t part = count - count / 2;
    reads.events += part < count ? 's' : 'r';
    return reads.fread(buffer, size, part, stream);
}

} // namespace

bool RedirectReads(HMODULE module) {
    void *previous =
        RedirectImport(module, "msvcrt.dll", "fread", reinterpret_cast<void *>(FaultedFread));
    if (previous != nullptr) {
        reads.fread = reinterpret_cast<decltype(reads.fread)>(previous);
    }
    return previous != nullptr;
}

void ReadFaults::Arm(Fault fault, long nth) {
    reads.kind = kind_;
    reads.fault = fault;
    reads.nth = nth;
    reads.asked = 0;
    reads.events.clear();
}

void ReadFaults::Disarm() {
    reads.nth = 0;
}

long ReadFaults::Asked() const {
    return reads.asked;
}

std::string ReadFaults::Events() const {
    return reads.events;
}
