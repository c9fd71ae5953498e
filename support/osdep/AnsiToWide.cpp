#include "support/osdep/AnsiToWide.h"

#include <windows.h>

#include "support/SafeInteger.h"
#include "support/TaskAlloc.h"
#include "support/ThrowOnFailure.h"
#include "support/osdep/TaskFreeKeepingLastError.h"
#include "support/osdep/_GetCodePageID.h"

namespace qz::wyr {

namespace {

constexpr ConversionSite kSite{"osdep/AnsiToWide", 136, 167};
constexpr uint32_t kMaxCount = 0x7FFFFFFF;

TextStatus Convert(const char *text, uint32_t n, const char *encoding, WString &out) noexcept {
    if (n == 0) {
        return WString::TryCopy(L"", out) ? TextStatus::kOk : TextStatus::kNoMemory;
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
    const int count = ::MultiByteToWideChar(codePage, 0, text, static_cast<int>(n), nullptr, 0);
    if (count <= 0) {
        return TextStatus::kSizingFailed;
    }
    SafeInteger size(static_cast<uint32_t>(count));
    if (!size.TryAdd(1)) {
        return TextStatus::kAddOverflow;
    }
    if (!size.TryDouble()) {
        return TextStatus::kDoubleOverflow;
    }
    auto *block = static_cast<wchar_t *>(TryTaskAlloc(size.Value()));
    if (block == nullptr) {
        return TextStatus::kNoMemory;
    }
    const int written = ::MultiByteToWideChar(codePage, 0, text, static_cast<int>(n), block, count);
    if (written <= 0) {
        osdep::TaskFreeKeepingLastError(block);
        return TextStatus::kConversionFailed;
    }
    out = WString::Adopt(block, static_cast<uint32_t>(written), static_cast<uint32_t>(count));
    return TextStatus::kOk;
}

} // namespace

WString AnsiToWide(const char *text, uint32_t n, const char *encoding) {
    WString result;
    ThrowOnFailure(Convert(text, n, encoding, result), kSite);
    return result;
}

bool TryAnsiToWide(const char *text, uint32_t n, const char *encoding, WString &out) noexcept {
    if (Convert(text, n, encoding, out) != TextStatus::kOk) {
        out.release();
        return false;
    }
    return true;
}

} // namespace qz::wyr
