/*
 * Turns the marked table of a Markdown file into test examples. ReadReadmeExamples scans the file
 * by line and splits a row into cells; the code spans of the second cell become the lines of an
 * example file, those of the third its claims. ExampleBytes expands the angle-bracket tokens
 * inside a span and leaves the meaning of a single token to TokenBytes. A row that can't be read
 * is still returned, with its error set, so a caller has to look at the error before it uses the
 * rest.
 */
#include "tests/readme/ReadmeTable.h"

#include <cstdlib>
#include <fstream>

namespace {

// The code spans of one table cell, in order.
std::vector<std::string> CodeSpans(const std::string &cell) {
    std::vector<std::string> spans;
    size_t at = 0;
    for (;;) {
        const size_t open = cell.find('`', at);
        if (open == std::string::npos) {
            return spans;
        }
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) {
            return spans;
        }
        spans.push_back(cell.substr(open + 1, close - open - 1));
        // Resumes past the closing tick, which would otherwise be taken as the opening of the next
        // span.
        at = close + 1;
    }
}

std::vector<std::string> Cells(const std::string &row) {
    std::vector<std::string> cells;
    // Text outside the outer pipes is dropped and blanks inside a cell stay: "| a | b |" gives " a
    // " and " b ". A pipe within a code span divides the cell too.
    size_t at = row.find('|');
    while (at != std::string::npos) {
        const size_t next = row.find('|', at + 1);
        if (next == std::string::npos) {
            break;
        }
        cells.push_back(row.substr(at + 1, next - at - 1));
        at = next;
    }
    return cells;
}

bool IsHexPair(const std::string &text, size_t at) {
    auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    return at + 1 < text.size() && hex(text[at]) && hex(text[at + 1]);
}

// The bytes one <token> stands for; false when it is none of the known ones.
bool TokenBytes(const std::string &token, std::string &out) {
    if (token == "CR") {
        out += '\r';
    } else if (token == "LF") {
        out += '\n';
    } else if (token == "NUL") {
        out += '\0';
    } else if (token == "TAB") {
        out += '\t';
    } else if (token == "empty") {
    } else if (token.size() > 2 && token[1] == '*') {
        char *end = nullptr;
        const unsigned long count = std::strtoul(token.c_str() + 2, &end, 10);
        // "x*3" appends "xxx"; "x*3a" stops at the 'a' and "x*0" counts nothing, so both are
        // refused.
        if (*end != '\0' || count == 0) {
            return false;
        }
        out.append(count, token[0]);
    } else {
        // Steps by three, two digits and a blank: "EF BB BF" has its pairs at 0, 3 and 6. "EFBB"
        // is refused because index 2 is no blank.
        for (size_t i = 0; i < token.size(); i += 3) {
            if (!IsHexPair(token, i) || (i + 2 < token.size() && token[i + 2] != ' ')) {
                return false;
            }
            out += static_cast<char>(std::strtoul(token.substr(i, 2).c_str(), nullptr, 16));
        }
    }
    return true;
}

} // namespace

std::string ExampleBytes(const std::string &text, std::string &error) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        // Without a '<' this is npos as well, so one test covers both plain text and a '<' that is
        // never closed; either is copied literally.
        const size_t close = open == std::string::npos ? open : text.find('>', open);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::string token = text.substr(open + 1, close - open - 1);
        if (!TokenBytes(token, out)) {
            // The error is set but never cleared here, so a bad token in one span is still
            // reported after later spans of the row succeed.
            error = "unknown token <" + token + ">";
            return out;
        }
        at = close + 1;
    }
    return out;
}

std::vector<ReadmeExample> ReadReadmeExamples(const std::string &path) {
    std::vector<ReadmeExample> examples;
    // Binary mode keeps a CR before the line feed; it lies behind a row's last pipe, where Cells
    // drops it.
    std::ifstream readme(path, std::ios::binary);
    bool inTable = false;
    int number = 0;
    for (std::string line; std::getline(readme, line);) {
        ++number;
        if (line.find("<!-- format-examples -->") != std::string::npos) {
            inTable = true;
            continue;
        }
        if (line.find("<!-- /format-examples -->") != std::string::npos) {
            break;
        }
        // The header row and the rule under it state nothing.
        if (!inTable || line.rfind("| ", 0) != 0 || line.rfind("| Rule", 0) == 0) {
            continue;
        }
        ReadmeExample example;
        example.line = number;
        const std::vector<std::string> cells = Cells(line);
        if (cells.size() != 3) {
            example.error = "a row has three cells";
        } else {
            example.rule = cells[0];
            for (const std::string &span : CodeSpans(cells[1])) {
                example.bytes += ExampleBytes(span, example.error) + "\n";
            }
            example.claims = CodeSpans(cells[2]);
            if (example.claims.empty()) {
                example.error = "the result cell states nothing";
            }
        }
        // Unreadable rows are kept, so that they can fail a test instead of vanishing.
        examples.push_back(example);
    }
    return examples;
}
