#pragma once

namespace qz::wyr {

// Outcome of a non-throwing string operation; each failure names the exception that the
// throwing form raises for it.
enum class TextStatus {
    kOk,
    kNoMemory,        // BadAllocation
    kAddOverflow,     // OutOfRange from SafeInteger::Add
    kDoubleOverflow,  // OutOfRange from SafeInteger::Double
    kUnknownEncoding, // InvalidLocale from _GetCodePageID
    kSizingFailed,    // WinError of the sizing pass
    kConversionFailed // WinError of the conversion pass
};

} // namespace qz::wyr
