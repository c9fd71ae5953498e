#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "support/core/CheckedSize.h"
#include "support/core/TaskAlloc.h"
#include "support/core/TaskFree.h"
#include "support/core/TextStatus.h"

namespace qz::wyr {

// A task-allocator block for `length` units of text and the terminator; the size in bytes is
// checked (add 1, then double for 16-bit units) before anything is allocated.
template <class Char> TextStatus TryAllocateText(uint32_t length, Char *&block) noexcept {
    CheckedSize size(length);
    if (!size.TryAdd(1)) {
        return TextStatus::kAddOverflow;
    }
    if constexpr (sizeof(Char) > 1) {
        if (!size.TryDouble()) {
            return TextStatus::kDoubleOverflow;
        }
    }
    block = static_cast<Char *>(TryTaskAlloc(size.Value()));
    return block != nullptr ? TextStatus::kOk : TextStatus::kNoMemory;
}

// The storage that TaskString and TaskWString share: text in one block from the COM task allocator,
// zero-terminated at `end`, the block holding capacity + 1 units. Without a block (default or
// released) the text reads as empty.
template <class Char> class TaskText {
    static_assert(sizeof(Char) <= 2, "sized for 8- and 16-bit code units");

public:
    using Unit = Char;

    const Char *c_str() const noexcept { return begin != nullptr ? begin : kEmpty; }
    uint32_t length() const noexcept { return static_cast<uint32_t>(end - begin); }
    uint32_t capacity() const noexcept { return static_cast<uint32_t>(capacityEnd - begin); }

    void release() noexcept {
        TaskFree(begin);
        begin = nullptr;
        end = nullptr;
        capacityEnd = nullptr;
    }

    // Releases the old block and owns `block`, a task-allocator block of capacity + 1 units
    // that holds `length` units of text.
    void Adopt(Char *block, uint32_t length, uint32_t capacity) noexcept {
        release();
        begin = block;
        end = block + length;
        capacityEnd = block + capacity;
        *end = Char();
    }

protected:
    TaskText() noexcept = default;
    // A copy can fail: it is made by Copy, whose status the caller sees.
    TaskText(const TaskText &) = delete;
    TaskText(TaskText &&other) noexcept { Take(other); }
    TaskText &operator=(TaskText &&other) noexcept {
        if (this != &other) {
            release();
            Take(other);
        }
        return *this;
    }
    TaskText &operator=(const TaskText &) = delete;
    ~TaskText() { release(); }

    // Replaces the text with a copy of n units at `text`, in a block of exactly that capacity.
    // On failure nothing is allocated and the old text stays.
    TextStatus Copy(const Char *text, uint32_t n) noexcept {
        Char *block = nullptr;
        const TextStatus status = TryAllocateText(n, block);
        if (status != TextStatus::kOk) {
            return status;
        }
        std::memcpy(block, text, n * sizeof(Char));
        Adopt(block, n, n);
        return TextStatus::kOk;
    }

    // As Copy, of zero-terminated `text`; null is taken as empty.
    TextStatus CopyTerminated(const Char *text) noexcept {
        text = text != nullptr ? text : kEmpty;
        return Copy(text, static_cast<uint32_t>(std::char_traits<Char>::length(text)));
    }

    // TaskString::TryCopy and TaskWString::TryCopy: zero-terminated `text` (null taken as empty)
    // copied into `out`; on failure `out` is released and false returned.
    template <class Text> static bool TryCopyInto(const Char *text, Text &out) noexcept {
        static_assert(std::is_base_of_v<TaskText, Text>, "a TaskString or a TaskWString");
        if (out.CopyTerminated(text) != TextStatus::kOk) {
            out.release();
            return false;
        }
        return true;
    }

    Char *begin = nullptr;
    Char *end = nullptr;
    Char *capacityEnd = nullptr;

private:
    static constexpr Char kEmpty[1] = {};

    void Take(TaskText &other) noexcept {
        begin = std::exchange(other.begin, nullptr);
        end = std::exchange(other.end, nullptr);
        capacityEnd = std::exchange(other.capacityEnd, nullptr);
    }
};

} // namespace qz::wyr
