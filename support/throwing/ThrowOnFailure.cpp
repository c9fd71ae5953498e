#include "support/throwing/ThrowOnFailure.h"

#include <windows.h>

#include "support/throwing/BadAllocation.h"
#include "support/throwing/SafeInteger.h"
#include "support/throwing/WithLocation.h"
#include "support/throwing/osdep/WinError.h"
#include "support/throwing/osdep/_GetCodePageID.h"

namespace qz::wyr {

namespace {
// A throw allocates its object before it evaluates the operand, and a failed allocation sets
// the last error: the failed pass's error is read first.
[[noreturn]] void RaiseWinError(const char *file, int32_t line) {
    const DWORD lastError = ::GetLastError();
    throw exception::WithLocation(osdep::WinError(lastError), file, line);
}
} // namespace

void ThrowOnFailure(TextStatus status, const ConversionSite &site) {
    switch (status) {
    case TextStatus::kOk:
        return;
    case TextStatus::kNoMemory:
        throw BadAllocation();
    case TextStatus::kAddOverflow:
        SafeInteger::RaiseAddOverflow();
    case TextStatus::kDoubleOverflow:
        SafeInteger::RaiseDoubleOverflow();
    case TextStatus::kUnknownEncoding:
        osdep::_RaiseInvalidLocale();
    case TextStatus::kSizingFailed:
        RaiseWinError(site.file, site.sizingLine);
    case TextStatus::kConversionFailed:
        RaiseWinError(site.file, site.conversionLine);
    }
}

} // namespace qz::wyr
