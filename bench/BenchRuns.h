#pragma once

#include <string>

// One load of a file and the lookup of "Service"/"Tags" by each contender; each returns the
// value's length (0 when the lookup failed), so that the work cannot be optimised away.
size_t RunQzamqpws(const std::string &path);  // load, ReadServiceTags, destroy
size_t RunInih(const std::string &path);      // ini_parse storing every entry into a map
size_t RunSimpleIni(const std::string &path); // LoadFile, GetValue
size_t RunGKeyFile(const std::string &path);  // g_key_file_load_from_file, g_key_file_get_value
// The floor of a reader that keeps every line: each line's bytes copied once into a heap block
// of its size, all freed at the end (gives the number of lines).
size_t RunCopy(const std::string &path);

// The contender called `name` (qzamqpws, inih, simpleini, gkeyfile, copy), or null.
using BenchRun = size_t (*)(const std::string &path);
BenchRun FindBenchRun(const std::string &name);
