#pragma once

#include <string>

// One load of a file and the lookup of "Service"/"Tags" by each contender; each returns the
// value's length (0 when the lookup failed), so that the work cannot be optimised away.
size_t RunQzamqpws(const std::string &path);  // load, ReadServiceTags, destroy
size_t RunInih(const std::string &path);      // ini_parse storing every entry into a map
size_t RunSimpleIni(const std::string &path); // LoadFile, GetValue
size_t RunLimit(const std::string &path);     // read the file and find its line ends

// The contender called `name` (qzamqpws, inih, simpleini, limit), or null.
using BenchRun = size_t (*)(const std::string &path);
BenchRun FindBenchRun(const std::string &name);
