#include "support/core/TaskWString.h"

#include "support/core/CompareNoCase.h"

namespace qz::wyr {

bool TaskWString::TryCopy(const wchar_t *text, TaskWString &out) noexcept {
    return TryCopyInto(text, out);
}

bool TaskWString::operator==(const wchar_t *other) const noexcept {
    return CompareNoCase(begin, other) == 0;
}

} // namespace qz::wyr
