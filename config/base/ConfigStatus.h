#pragma once

#include <cstdint>

// Result of the configuration reader's operations: 0 is success, negative values are failures.
using ConfigStatus = int32_t;

constexpr ConfigStatus kConfigOk = 0;
constexpr ConfigStatus kConfigErrSeek = -1;
constexpr ConfigStatus kConfigErrEncoding = -3;
constexpr ConfigStatus kConfigErrNoMemory = -12;
constexpr ConfigStatus kConfigErrNotFound = -22;
constexpr ConfigStatus kConfigErrAccess = -5001;
constexpr ConfigStatus kConfigErrRead = -5002;
