/*
 * Turns the TextStatus of the non-raising text functions into the matching exception, and simply
 * returns for kOk.
 */
#include "support/ThrowOnFailure.h"

#include "support/BadAllocation.h"
#include "support/SafeInteger.h"
#include "support/WithLocation.h"
#include "support/osdep/WinError.h"
#include "support/osdep/_GetCodePageID.h"

namespace qz::wyr {

void ThrowOnFailure(TextStatus status, const ConversionSite &site) {
    switch (status) {
    case TextStatus::kOk:
        return;
    case TextStatus::kNoMemory:
        throw BadAllocation();
    case TextStatus::kAddOverflow:
        // No break is needed here: the call is declared noreturn, so control cannot fall into the
        // next case.
        SafeInteger::RaiseAddOverflow();
    case TextStatus::kDoubleOverflow:
        SafeInteger::RaiseDoubleOverflow();
    case TextStatus::kUnknownEncoding:
        osdep::_RaiseInvalidLocale();
    case TextStatus::kSizingFailed:
        // Both Windows failures carry the caller's file; only the line tells sizing from
        // conversion.
        throw exception::WithLocation(osdep::WinError(), site.file, site.sizingLine);
    case TextStatus::kConversionFailed:
        throw exception::WithLocation(osdep::WinError(), site.file, site.conversionLine);
    }
}

} // namespace qz::wyr
