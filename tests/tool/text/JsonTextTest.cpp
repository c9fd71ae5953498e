// How the tool writes the reader's bytes as JSON text: characters that decode as \uXXXX, bytes
// that do not as U+FFFD with the text then not exact, the exact bytes beside an inexact text,
// and cuts that never split a character.
#include "tools/qzamqpws/text/JsonText.h"
#include "tests/common/TempStream.h"
#include "tools/qzamqpws/text/Escape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

#ifdef _WIN32
constexpr unsigned kUtf8 = 65001;
#else
constexpr unsigned kUtf8 = 0; // the only rule off Windows
#endif

struct JsonTextCase {
    const char *name;
    unsigned codePage;
    std::string bytes;
    std::string json;
    size_t cutAt;    // a limit for WholeCharacters
    size_t cutGives; // and what it must give
};

void PrintTo(const JsonTextCase &c, std::ostream *out) {
    *out << c.name;
}

const JsonTextCase kCases[] = {
    {"Ascii", kUtf8, "a\"b\\c\t", "a\\\"b\\\\c\\u0009", 3, 3},
    {"Utf8TwoThreeFour", kUtf8, "\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80",
     "\\u00F6\\u20AC\\uD83D\\uDE00", 4, 2},
    {"Utf8StrayContinuation", kUtf8, "a\x80z", "a\\uFFFDz", 2, 2},
    {"Utf8Overlong", kUtf8, "\xC0\xAF", "\\uFFFD\\uFFFD", 1, 1},
    {"Utf8Surrogate", kUtf8, "\xED\xA0\x80", "\\uFFFD\\uFFFD\\uFFFD", 2, 2},
    {"Utf8BeyondUnicode", kUtf8, "\xF4\x90\x80\x80", "\\uFFFD\\uFFFD\\uFFFD\\uFFFD", 3, 3},
    {"Utf8CutShort", kUtf8, "ab\xE2\x82", "ab\\uFFFD\\uFFFD", 3, 3},
    {"Utf8CutBeforeCharacter", kUtf8, "a\xE2\x82\xAC", "a\\u20AC", 3, 1},
#ifdef _WIN32
    {"Cp1252Quotes", 1252, "\x93ok\x94", "\\u201Cok\\u201D", 2, 2},
    {"Cp1252EveryByteDecodes", 1252, "\x81\xFF", "\\u0081\\u00FF", 1, 1},
    {"Cp932Character", 932, "\x82\xA0", "\\u3042", 1, 0},
    {"Cp932TrailIsBackslash", 932, "\x81\x5C", "\\u2015", 2, 2},
    {"Cp932BadTrail", 932, "\x82\x20z", "\\uFFFD z", 3, 3},
    {"Cp932LeadAtEnd", 932, "a\x82", "a\\uFFFD", 1, 1},
    {"Cp932CutBetween", 932, "\x82\xA0\x82\xA0", "\\u3042\\u3042", 3, 2},
    // Converted in pieces of 1024 bytes: a character is never split between two, and a bad
    // byte costs only itself, however long the piece.
    {"Cp932CharacterAtPieceEdge", 932, std::string(1023, 'a') + "\x82\xA0",
     std::string(1023, 'a') + "\\u3042", 1024, 1023},
    {"Cp932BadTrailInALongText", 932, std::string(2000, 'a') + "\x82\x20\x82\xA0",
     std::string(2000, 'a') + "\\uFFFD \\u3042", 2001, 2000},
#endif
};

// What `write` wrote to a stream.
template <class Write> std::string Written(Write write) {
    FILE *file = OpenTemporaryFile();
    if (file == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return std::string();
    }
    write(file);
    const long size = std::ftell(file);
    std::rewind(file);
    std::string json(static_cast<size_t>(size > 0 ? size : 0), '\0');
    EXPECT_EQ(std::fread(&json[0], 1, json.size(), file), json.size());
    EXPECT_EQ(std::fclose(file), 0);
    return json;
}

std::string JsonOf(const JsonTextCase &c, bool &exact) {
    return Written([&](FILE *file) {
#ifdef _WIN32
        exact = qz::tool::WriteJsonTextFrom(c.codePage, file, c.bytes.data(), c.bytes.size());
#else
        exact = qz::tool::WriteJsonText(file, c.bytes.data(), c.bytes.size());
#endif
    });
}

size_t CutOf(const JsonTextCase &c) {
#ifdef _WIN32
    return qz::tool::WholeCharactersFrom(c.codePage, c.bytes.data(), c.bytes.size(), c.cutAt);
#else
    return qz::tool::WholeCharacters(c.bytes.data(), c.bytes.size(), c.cutAt);
#endif
}

class JsonTextTest : public ::testing::TestWithParam<JsonTextCase> {};

TEST_P(JsonTextTest, WritesAndCuts) {
    bool exact = false;
    EXPECT_EQ(JsonOf(GetParam(), exact), GetParam().json);
    EXPECT_EQ(exact, GetParam().json.find("\\uFFFD") == std::string::npos);
    EXPECT_EQ(CutOf(GetParam()), GetParam().cutGives);
}

#ifndef _WIN32
// Off Windows the text is UTF-8, where a Latin-1 byte does not decode.
TEST(JsonMemberTest, BytesStandBesideAnInexactTextOnly) {
    const std::string inexact =
        Written([](FILE *file) { qz::tool::WriteJsonMember(file, "value", "Caf\xE9\0!", 6); });
    EXPECT_EQ(inexact, "\"value\":\"Caf\\uFFFD\\u0000!\",\"valueBytes\":\"436166e90021\"");
    const std::string exact =
        Written([](FILE *file) { qz::tool::WriteJsonMember(file, "value", "Caf\xC3\xA9"); });
    EXPECT_EQ(exact, "\"value\":\"Caf\\u00E9\"");
    EXPECT_EQ(Written([](FILE *file) { qz::tool::WriteJsonMember(file, "path", nullptr); }),
              "\"path\":null");
}

// check's reason: the JSON writer tells when a text was not exact, and the same words written
// again in hexadecimal give its bytes.
TEST(JsonMemberTest, ReasonWordsAndBytesInHex) {
    bool exact = true;
    const std::string json = Written([&exact](FILE *file) {
        qz::tool::TextWriter out(file, qz::tool::TextMode::kJson);
        out.Words("is ");
        qz::tool::WriteQuoted(out, "Caf\xE9", 4, qz::tool::kQuotedBytes);
        out.Flush();
        exact = out.Exact();
    });
    EXPECT_EQ(json, "is \\\"Caf\\uFFFD\\\"");
    EXPECT_FALSE(exact);
    const std::string hex = Written([](FILE *file) {
        qz::tool::TextWriter out(file, qz::tool::TextMode::kHex);
        out.Words("is ");
        qz::tool::WriteQuoted(out, "Caf\xE9", 4, qz::tool::kQuotedBytes);
    });
    EXPECT_EQ(hex, "69732022436166e922");
}
#endif

INSTANTIATE_TEST_SUITE_P(Texts, JsonTextTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JsonTextCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
