#pragma once

#include <windows.h>

#include <cstdint>

#include "support/core/TaskText.h"
#include "support/core/TextStatus.h"
#include "support/core/osdep/TaskFreeKeepingLastError.h"
#include "support/core/osdep/_GetCodePageID.h"

namespace qz::wyr::osdep {

// The two system passes of AnsiToWide and WideToAnsi, over the source unit, the target string
// and the system call: `system(codePage, text, units, block, count)` is MultiByteToWideChar or
// WideCharToMultiByte, giving the size when `block` is null. Empty text gives an empty string
// without looking at the encoding name.
template <class Target, class Source, class SystemCall>
TextStatus ConvertText(const Source *text, uint32_t n, const char *encoding, Target &out,
                       SystemCall system) noexcept {
    if (n == 0) {
        return Target::TryCopy(nullptr, out) ? TextStatus::kOk : TextStatus::kNoMemory;
    }
    uint32_t codePage = 0;
    if (!_TryGetCodePageID(encoding, codePage)) {
        return TextStatus::kUnknownEncoding;
    }
    // The system takes an int length, and -1 would mean "up to the first zero".
    constexpr uint32_t kMaxCount = 0x7FFFFFFF;
    if (n > kMaxCount) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return TextStatus::kSizingFailed;
    }
    const int units = static_cast<int>(n);
    const int count = system(codePage, text, units, nullptr, 0);
    if (count <= 0) {
        return TextStatus::kSizingFailed;
    }
    typename Target::Unit *block = nullptr;
    const TextStatus status = TryAllocateText(static_cast<uint32_t>(count), block);
    if (status != TextStatus::kOk) {
        return status;
    }
    // Text that changed after it was sized converts shorter than the count, or fails here for
    // want of room.
    const int written = system(codePage, text, units, block, count);
    if (written <= 0) {
        TaskFreeKeepingLastError(block);
        return TextStatus::kConversionFailed;
    }
    out.Adopt(block, static_cast<uint32_t>(written), static_cast<uint32_t>(count));
    return TextStatus::kOk;
}

// The Try forms' result: true on success; on failure `out` is released and false returned.
template <class Target> bool ReleaseUnlessConverted(TextStatus status, Target &out) noexcept {
    if (status != TextStatus::kOk) {
        out.release();
        return false;
    }
    return true;
}

} // namespace qz::wyr::osdep
