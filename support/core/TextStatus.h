#pragma once

namespace qz::wyr {

// Outcome of a string operation that reports its failures as results.
enum class TextStatus {
    kOk,
    // The task allocator gave no block.
    kNoMemory,
    // The size in bytes overflowed 32 bits: adding the terminator, or doubling for 16-bit units.
    kAddOverflow,
    kDoubleOverflow,
    // The encoding name has no code page (_TryGetCodePageID).
    kUnknownEncoding,
    // A system pass of a conversion failed; the thread's last error says why.
    kSizingFailed,
    kConversionFailed
};

} // namespace qz::wyr
