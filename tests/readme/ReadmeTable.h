#pragma once

// The README's file-format table: each row's example, as the bytes of a file, and the results
// it states. Read from the README itself, so that the table and the reader cannot drift apart.

#include <string>
#include <vector>

struct ReadmeExample {
    int line = 0;                    // the row's line in the README
    std::string rule;                // the first cell, for messages
    std::string bytes;               // the file the example stands for
    std::vector<std::string> claims; // the result cell's code spans
    std::string error;               // why the row could not be read; empty when it could
};

// Each code span of the example cell is one line of the file, ended by a line feed. Inside one:
//   <CR> <LF> <NUL> <TAB>  those bytes
//   <EF BB BF>             bytes in hex
//   <x*100000>             one byte repeated
//   <empty>                nothing (a span that stands for an empty line)
std::string ExampleBytes(const std::string &text, std::string &error);

// The rows between <!-- format-examples --> and <!-- /format-examples --> of the file at
// `path`; none when the file cannot be read or has no such table.
std::vector<ReadmeExample> ReadReadmeExamples(const std::string &path);
