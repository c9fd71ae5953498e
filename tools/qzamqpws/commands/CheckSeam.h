#pragma once

namespace qz::tool {

// Called by check between the DLL's answer for a file and the tool's own reading of it. The
// shipped tool's body does nothing; a test program links one that changes the file right
// there, which no timing could do reliably.
void BetweenAnswerAndReading(const char *path);

} // namespace qz::tool
