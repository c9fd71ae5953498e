#pragma once

#include <cstdint>

#include "support/core/TaskText.h"

namespace qz::wyr {

// UTF-16 text in one block from the COM task allocator (fields `begin`, `end`, `capacityEnd`).
// A default-constructed or released string owns no block and reads as L"".
class TaskWString : public TaskText<wchar_t> {
public:
    TaskWString() noexcept = default;
    TaskWString(TaskWString &&other) noexcept = default;
    TaskWString &operator=(TaskWString &&other) noexcept = default;
    TaskWString(const TaskWString &) = delete;
    TaskWString &operator=(const TaskWString &) = delete;
    ~TaskWString() = default;

    // Zero-terminated `text` (null taken as L"") copied into `out`, in a block of exactly its
    // length; on failure `out` is released and false returned.
    static bool TryCopy(const wchar_t *text, TaskWString &out) noexcept;

    // Equal without regard to case, as CompareNoCase.
    bool operator==(const wchar_t *other) const noexcept;
};

} // namespace qz::wyr
