#pragma once

#include <cstdint>

// Options that govern loading a configuration file.
using ConfigFlags = uint32_t;

constexpr ConfigFlags kConfigAcceptEmptyValue = 0x1;
constexpr ConfigFlags kConfigStripDoubleQuotes = 0x2;
constexpr ConfigFlags kConfigStripSingleQuotes = 0x4;
constexpr ConfigFlags kConfigLooseSyntax = 0x8;
// The document is only looked up in, never walked in order: the load leaves sections and keys
// in file order instead of sorting them, and a sorted document's lookups then scan, answering as
// the sorted lists would. Spares a load whose one lookup would not repay the sort.
constexpr ConfigFlags kConfigLookupOnly = 0x10;
