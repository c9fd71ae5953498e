/*
 * Builds an exception from a last-error code: FormatMessageA supplies the text,
 * SystemMessageLength trims it, and GetStatusCode maps the stored code to a status when asked.
 */
#include "support/throwing/osdep/WinError.h"

#include <windows.h>

#include "support/throwing/BadAllocation.h"
#include "support/throwing/osdep/SystemMessageLength.h"

namespace qz::wyr::osdep {

namespace {
// Inserts are ignored because no arguments are passed to fill sequences such as %1.
constexpr DWORD kFormatFlags =
    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;
constexpr int32_t kAccessDenied = static_cast<int32_t>(0x80070005u);
constexpr int32_t kUnlisted = 42;
} // namespace

// The last error is read in the delegating call, before the base's allocation can touch it.
WinError::WinError() : WinError(::GetLastError()) {}

WinError::WinError(uint32_t lastError) {
    osError = lastError;
    char *text = nullptr;
    // The system allocates the buffer and writes its address into `text`, hence the cast;
    // LocalFree must release it.
    const DWORD count = ::FormatMessageA(kFormatFlags, nullptr, osError, 0,
                                         reinterpret_cast<LPSTR>(&text), 0, nullptr);
    if (count == 0) {
        return;
    }
    // The result is kept until the buffer is freed, so that raising BadAllocation does not leak
    // it.
    const bool stored = message.TryAssign(text, SystemMessageLength(text, count));
    ::LocalFree(text);
    if (!stored) {
        throw BadAllocation();
    }
}

// Codes can share a status: 2, 3 and 15 all give 7. An unlisted code such as 1 gives 42, as
// OSException does.
int32_t WinError::GetStatusCode() const noexcept {
    switch (osError) {
    case 0:
        return 0;
    case 2:
    case 3:
    case 15:
        return 7;
    case 4:
        return 11;
    case 5:
        return kAccessDenied;
    case 6:
    case 87:
        return 1;
    case 8:
    case 14:
        return 2;
    case 11:
        return 23;
    case 16:
    case 19:
    case 32:
    case 33:
        return 8;
    case 20:
        return 37;
    case 23:
        return -508;
    case 38:
        return 4;
    case 39:
        return 9;
    case 80:
        return -98;
    default:
        return kUnlisted;
    }
}

} // namespace qz::wyr::osdep
