#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "support/SafeInteger.h"
#include "support/TaskAlloc.h"
#include "support/TaskFree.h"
#include "support/TextStatus.h"

namespace qz::wyr {

// The storage that String and WString share: text in one block from the COM task allocator,
// zero-terminated at `end`, the block holding capacity + 1 units. Without a block (default or
// released) the text reads as empty.
template <class Char> class TaskText {
    static_assert(sizeof(Char) <= 2, "sized for 8- and 16-bit code units");

public:
    const Char *c_str() const noexcept { return begin != nullptr ? begin : kEmpty; }
    uint32_t length() const noexcept { return static_cast<uint32_t>(end - begin); }
    uint32_t capacity() const noexcept { return static_cast<uint32_t>(capacityEnd - begin); }

    void release() noexcept {
        TaskFree(begin);
        begin = nullptr;
        end = nullptr;
        capacityEnd = nullptr;
    }

protected:
    TaskText() noexcept = default;
    TaskText(TaskText &&other) noexcept { Take(other); }
    TaskText &operator=(TaskText &&other) noexcept {
        if (this != &other) {
            release();
            Take(other);
        }
        return *this;
    }
    TaskText(const TaskText &) = delete;
    TaskText &operator=(const TaskText &) = delete;
    ~TaskText() { release(); }

    // Releases the old block and owns `block`, which holds `length` units of text.
    void Own(Char *block, uint32_t length, uint32_t capacity) noexcept {
        release();
        begin = block;
        end = block + length;
        capacityEnd = block + capacity;
        *end = Char();
    }

    // Replaces the text with a copy of n units at `text`, in a block of exactly that capacity.
    // On failure nothing is allocated and the old text stays.
    TextStatus Copy(const Char *text, uint32_t n) noexcept {
        SafeInteger size(n);
        if (!size.TryAdd(1)) {
            return TextStatus::kAddOverflow;
        }
        if constexpr (sizeof(Char) > 1) {
            if (!size.TryDouble()) {
                return TextStatus::kDoubleOverflow;
            }
        }
        auto *block = static_cast<Char *>(TryTaskAlloc(size.Value()));
        if (block == nullptr) {
            return TextStatus::kNoMemory;
        }
        std::memcpy(block, text, n * sizeof(Char));
        Own(block, n, n);
        return TextStatus::kOk;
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
