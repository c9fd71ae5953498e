#include "tools/qzamqpws/commands/CheckSeam.h"

namespace qz::tool {

void BetweenAnswerAndReading(const char *) {}

} // namespace qz::tool
