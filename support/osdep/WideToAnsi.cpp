#include "support/osdep/WideToAnsi.h"

#include <windows.h>

#include "support/SafeInteger.h"
#include "support/TaskAlloc.h"
#include "support/ThrowOnFailure.h"
#include "support/osdep/TaskFreeKeepingLastError.h"
#include "support/osdep/_GetCodePageID.h"

namespace qz::wyr {

namespace {

constexpr ConversionSite kSite{"osdep/WideToAnsi", 141, 168};
constexpr uint32_t kMaxCount = 0x7FFFFFFF;

TextStatus Convert(const wchar_t *text, uint32_t n, const char *encoding, String &out) noexcept {
    if (n == 0) {
        return String::TryCopy("", out) ? TextStatus::kOk : TextStatus::kNoMemory;
    }
    uint32_t codePage = 0;
    if (!osdep::_TryGetCodePageID(encoding, codePage)) {
        return TextStatus::kUnknownEncoding;
    }
    // The system takes an int length, and -1 would mean "up to the first zero".
    if (n > kMaxCount) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return TextStatus::kSizingFailed;
    }
    const int units = static_cast<int>(n);
    const int count = ::WideCharToMultiByte(codePage, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (count <= 0) {
        return TextStatus::kSizingFailed;
    }
    SafeInteger size(static_cast<uint32_t>(count));
    if (!size.TryAdd(1)) {
        return TextStatus::kAddOverflow;
    }
    auto *block = static_cast<char *>(TryTaskAlloc(size.Value()));
    if (block == nullptr) {
        return TextStatus::kNoMemory;
    }
    const int written =
        ::WideCharToMultiByte(codePage, 0, text, units, block, count, nullptr, nullptr);
    if (written <= 0) {
        osdep::TaskFreeKeepingLastError(block);
        return TextStatus::kConversionFailed;
    }
    out = String::Adopt(block, static_cast<uint32_t>(written), static_cast<uint32_t>(count));
    return TextStatus::kOk;
}

} // namespace

String WideToAnsi(const wchar_t *text, uint32_t n, const char *encoding) {
    String result;
    ThrowOnFailure(Convert(text, n, encoding, result), kSite);
    return result;
}

bool TryWideToAnsi(const wchar_t *text, uint32_t n, const char *encoding, String &out) noexcept {
    if (Convert(text, n, encoding, out) != TextStatus::kOk) {
        out.release();
        return false;
    }
    return true;
}

} // namespace qz::wyr
