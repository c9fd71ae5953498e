#pragma once

#include <cstdint>

// Options that govern loading a configuration file.
using ConfigFlags = uint32_t;

constexpr ConfigFlags kConfigAcceptEmptyValue = 0x1;
constexpr ConfigFlags kConfigStripDoubleQuotes = 0x2;
constexpr ConfigFlags kConfigStripSingleQuotes = 0x4;
constexpr ConfigFlags kConfigLooseSyntax = 0x8;
