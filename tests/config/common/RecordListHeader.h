#pragma once

#include "config/records/RecordList.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

// A list's header read as the tests expect it laid out, word by word: tag, two reserved words,
// capacity, record size, count. The reader itself never asks a list for its capacity.
inline uint32_t HeaderWord(const RecordList *list, size_t index) {
    uint32_t word = 0;
    memcpy(&word, list->data + 4 * index, 4);
    return word;
}

// The capacity word, in records; 0 for a null list.
inline int32_t RecordListCapacity(const RecordList *list) {
    return list != nullptr ? static_cast<int32_t>(HeaderWord(list, 3)) : 0;
}
