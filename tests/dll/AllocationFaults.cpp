/*
 * Puts counting wrappers in place of a module's imported allocation and file functions and makes
 * chosen allocations fail. RedirectAllocations swaps the imports and keeps the previous pointers
 * in `originals`, through which the wrappers do the real work. Arm starts a new tally and chooses
 * the failing request; from then on the allocating wrappers ask MayAllocate first and record the
 * block they hand out, and the freeing ones take it off again. The state is one set of globals
 * shared by all ImportFaults objects, so the tally belongs to the run armed last.
 */
#include "tests/dll/AllocationFaults.h"

#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>

#include "tests/dll/ImportRedirect.h"

namespace {

// The test program's own state; the module under test knows nothing of it.
struct Faults {
    Fault fault = Fault::kTransient;
    long nth = 0; // 0: nothing fails
    AllocationTally tally;
    std::map<void *, char> live; // block -> 'h' or 't', for blocks handed out since armed
};
Faults faults;

struct Originals {
    void *(__cdecl *malloc)(size_t);
    void *(__cdecl *calloc)(size_t, size_t);
    void *(__cdecl *realloc)(void *, size_t);
    char *(__cdecl *strdup)(const char *);
    void(__cdecl *free)(void *);
    void *(WINAPI *taskAlloc)(SIZE_T);
    void *(WINAPI *taskRealloc)(void *, SIZE_T);
    void(WINAPI *taskFree)(void *);
    FILE *(__cdecl *fopen)(const char *, const char *);
    int(__cdecl *fclose)(FILE *);
};
Originals originals;

// Counts one allocation and says whether it may go ahead; `kind` is 'h' or 't'.
bool MayAllocate(char kind) {
    // Refused requests are counted too. With nth 3, a transient fault refuses the third request
    // alone, a persistent one the third and all after it.
    const long index = ++faults.tally.asked;
    const bool fails = faults.nth > 0 && (faults.fault == Fault::kPersistent ? index >= faults.nth
                                                                             : index == faults.nth);
    // A refused request is noted in upper case: a malloc, a refused malloc and a task allocation
    // give "hHt".
    faults.tally.events += fails ? static_cast<char>(kind - 'a' + 'A') : kind;
    return !fails;
}

void *Handed(char kind, void *block) {
    // Null means that the real allocator failed, so there is nothing to track.
    if (block != nullptr) {
        faults.live[block] = kind;
        ++(kind == 'h' ? faults.tally.heapOutstanding : faults.tally.taskOutstanding);
    }
    return block;
}

// Blocks from before the faults were armed (the module's start-up) are not counted.
void Taken(void *block) {
    auto found = faults.live.find(block);
    // Null is not in the map either, so freeing it changes no count.
    if (found != faults.live.end()) {
        --(found->second == 'h' ? faults.tally.heapOutstanding : faults.tally.taskOutstanding);
        faults.live.erase(found);
    }
}

// A block that realloc moved or shrank to nothing.
void *Moved(char kind, void *block, void *moved, size_t size) {
    if (block == nullptr) {
        return Handed(kind, moved);
    }
    // Null for a size above 0 means the call failed and the old block is still valid, so it stays
    // counted.
    if (moved != nullptr || size == 0) {
        // Looked up before Taken erases the entry: a block from before arming must stay uncounted
        // at its new address.
        const bool counted = faults.live.count(block) != 0;
        Taken(block);
        if (counted && moved != nullptr) {
            Handed(kind, moved);
        }
    }
    return moved;
}

void *__cdecl CountedMalloc(size_t size) {
    return MayAllocate('h') ? Handed('h', originals.malloc(size)) : nullptr;
}

void *__cdecl CountedCalloc(size_t count, size_t size) {
    return MayAllocate('h') ? Handed('h', originals.calloc(count, size)) : nullptr;
}

void *__cdecl CountedRealloc(void *block, size_t size) {
    // Shrinking to nothing frees; it is no allocation.
    if ((size > 0 || block == nullptr) && !MayAllocate('h')) {
        // Refused before the real function runs, so the caller's old block is untouched and still
        // has to be freed.
        return nullptr;
    }
    return Moved('h', block, originals.realloc(block, size), size);
}

char *__cdecl CountedStrdup(const char *text) {
    // One heap request: memory that the C library allocates inside its own strdup does not pass
    // through the module's imports.
    return MayAllocate('h') ? static_cast<char *>(Handed('h', originals.strdup(text))) : nullptr;
}

void __cdecl CountedFree(void *block) {
    Taken(block);
    originals.free(block);
}

void *WINAPI CountedTaskAlloc(SIZE_T size) {
    return MayAllocate('t') ? Handed('t', originals.taskAlloc(size)) : nullptr;
}

void *WINAPI CountedTaskRealloc(void *block, SIZE_T size) {
    if ((size > 0 || block == nullptr) && !MayAllocate('t')) {
        return nullptr;
    }
    return Moved('t', block, originals.taskRealloc(block, size), size);
}

void WINAPI CountedTaskFree(void *block) {
    Taken(block);
    originals.taskFree(block);
}

FILE *__cdecl CountedFopen(const char *path, const char *mode) {
    FILE *stream = originals.fopen(path, mode);
    // Opening is not made to fail on purpose; only streams that did open are counted and noted.
    if (stream != nullptr) {
        faults.tally.events += 'o';
        ++faults.tally.filesOpen;
    }
    return stream;
}

int __cdecl CountedFclose(FILE *stream) {
    faults.tally.events += 'c';
    --faults.tally.filesOpen;
    return originals.fclose(stream);
}

// F is deduced from both the wrapper and the slot for the original, so a mismatch in signature
// does not compile. If nothing was replaced, the slot keeps its value and the result is false.
template <class F>
bool Redirect(HMODULE module, const char *dll, const char *name, F *replacement, F *&original) {
    void *previous = RedirectImport(module, dll, name, reinterpret_cast<void *>(replacement));
    if (previous != nullptr) {
        original = reinterpret_cast<F *>(previous);
    }
    return previous != nullptr;
}

// True when every one succeeded; a braced list evaluates all of them, in order, so that a
// failed redirection does not leave the later ones undone.
bool All(std::initializer_list<bool> results) {
    return std::all_of(results.begin(), results.end(), [](bool result) { return result; });
}

} // namespace

bool RedirectAllocations(HMODULE module, const char *required) {
    const bool heap =
        All({Redirect(module, "msvcrt.dll", "malloc", CountedMalloc, originals.malloc),
             Redirect(module, "msvcrt.dll", "calloc", CountedCalloc, originals.calloc),
             Redirect(module, "msvcrt.dll", "realloc", CountedRealloc, originals.realloc),
             Redirect(module, "msvcrt.dll", "free", CountedFree, originals.free)});
    // Imported by some builds only.
    Redirect(module, "msvcrt.dll", "_strdup", CountedStrdup, originals.strdup);
    const bool task =
        All({Redirect(module, "ole32.dll", "CoTaskMemAlloc", CountedTaskAlloc, originals.taskAlloc),
             Redirect(module, "ole32.dll", "CoTaskMemRealloc", CountedTaskRealloc,
                      originals.taskRealloc),
             Redirect(module, "ole32.dll", "CoTaskMemFree", CountedTaskFree, originals.taskFree)});
    const bool files =
        All({Redirect(module, "msvcrt.dll", "fopen", CountedFopen, originals.fopen),
             Redirect(module, "msvcrt.dll", "fclose", CountedFclose, originals.fclose)});
    // Each letter in `required` names a group whose redirections must all have succeeded. With
    // "hf", a failure in the ole32.dll group does not affect the result.
    return (heap || std::strchr(required, 'h') == nullptr) &&
           (task || std::strchr(required, 't') == nullptr) &&
           (files || std::strchr(required, 'f') == nullptr);
}

void ImportFaults::Arm(Fault fault, long nth) {
    faults.fault = fault;
    faults.nth = nth;
    faults.tally = AllocationTally();
    // Blocks left from an earlier run are forgotten, so freeing them later does not lower the new
    // counts.
    faults.live.clear();
}

void ImportFaults::Disarm() {
    // Only the failures stop. Counting goes on, so blocks freed during clean-up still lower the
    // outstanding counts before the tally is read.
    faults.nth = 0;
}

long ImportFaults::Asked() const {
    // After a run armed with nth 0 this is the number of requests that could be made to fail, one
    // nth at a time.
    return faults.tally.asked;
}

AllocationTally ImportFaults::Tally() const {
    return faults.tally;
}
