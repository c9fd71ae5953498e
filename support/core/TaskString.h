#pragma once

#include <cstdint>

#include "support/core/TaskText.h"

namespace qz::wyr {

// Narrow text in one block from the COM task allocator (fields `begin`, `end`, `capacityEnd`).
// A default-constructed or released string owns no block and reads as "".
class TaskString : public TaskText<char> {
public:
    TaskString() noexcept = default;
    TaskString(TaskString &&other) noexcept = default;
    TaskString &operator=(TaskString &&other) noexcept = default;
    TaskString(const TaskString &) = delete;
    TaskString &operator=(const TaskString &) = delete;
    ~TaskString() = default;

    // Zero-terminated `text` (null taken as "") copied into `out`, in a block of exactly its
    // length; on failure `out` is released and false returned.
    static bool TryCopy(const char *text, TaskString &out) noexcept;

    // Replaces the text with n bytes at `text` (null taken as ""), which must not lie inside
    // this string's block except at its start (a no-op). The block is kept while the text fills
    // at least half of it. False when memory runs out, with the string unchanged.
    bool TryAssign(const char *text, uint32_t n) noexcept;
};

} // namespace qz::wyr
