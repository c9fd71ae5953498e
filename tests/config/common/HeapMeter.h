#pragma once

#include <cstddef>

// The reader of this test program takes its heap through hooks that count the bytes it holds.
// ResetHeapPeak starts a new measurement at the bytes held now.
size_t HeapBytesHeld();
size_t HeapPeak();
void ResetHeapPeak();
