#pragma once

#include <new>

namespace qz::wyr {

// The std::bad_alloc of the task allocator wrappers; its message is "bad allocation".
class BadAllocation : public std::bad_alloc {
public:
    const char *what() const noexcept override { return "bad allocation"; }
};

} // namespace qz::wyr
