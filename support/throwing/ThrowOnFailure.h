#pragma once

#include <cstdint>

#include "support/core/TextStatus.h"

namespace qz::wyr {

// Where a conversion raises its WinError: the file and the lines of its two system passes.
struct ConversionSite {
    const char *file;
    int32_t sizingLine;
    int32_t conversionLine;
};

// Returns on kOk and otherwise raises the exception that the status stands for. A failed pass's
// WinError carries the thread's last error as the failed call left it: it is read before the
// throw, whose allocation of the exception object may change it.
void ThrowOnFailure(TextStatus status, const ConversionSite &site = ConversionSite{});

} // namespace qz::wyr
