// The tool with files no fixture can hold: a value of tens of MiB, a value of every byte, names
// that decode or do not. The JSON output is read back strictly and turned back into the file's
// bytes, so a lost, cut or re-encoded text fails.
#include "tests/tool/JsonLines.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace {

#ifdef _WIN32
const char kTool[] = "qzamqpws.exe";
#else
const char kTool[] = QZ_TOOL_PATH;
#endif

// Large enough that a copy per byte escaped would be felt, small enough to run in seconds.
constexpr size_t kBigValue = 20u << 20;

// How the tool ends a line: CR LF on Windows, as every cmd.exe tool does.
#ifdef _WIN32
const std::string kLineEnd = "\r\n";
#else
const std::string kLineEnd = "\n";
#endif

class ToolOutputTest : public ::testing::Test {
protected:
    ToolOutputTest() : folder_(NewFolderName()) { std::filesystem::create_directories(folder_); }
    ~ToolOutputTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Write(const std::string &name, const std::string &bytes) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    ProgramRun Run(const std::vector<std::string> &args, const char *program = kTool) const {
        return RunProgram(program, args, folder_.string());
    }

#ifdef _WIN32
    ProgramRun Run(const std::vector<std::wstring> &args) const {
        return RunProgram(kTool, args, folder_.string());
    }
#endif

    std::filesystem::path folder_;

private:
    static std::filesystem::path NewFolderName() {
        static std::atomic<unsigned> count{0};
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::filesystem::temp_directory_path() /
               ("qztool-" + std::to_string(now) + "-" + std::to_string(count++));
    }
};

std::string ServiceFile(const std::string &tags) {
    return "[Service]\r\nName=Orders\r\nTags=" + tags + "\r\n";
}

// Every byte a stored value can hold: 0x01-0xFF but the line ends, between two letters so that
// neither trimming nor quote stripping touches it.
std::string EveryStoredByte() {
    std::string bytes = "A";
    for (int b = 1; b <= 0xFF; ++b) {
        if (b != '\n' && b != '\r') {
            bytes += static_cast<char>(b);
        }
    }
    return bytes + "Z";
}

// Every byte 0x01-0xFF written as an escape, so that the decoded value holds each one.
std::string EveryByteEscaped() {
    std::string text;
    for (int b = 1; b <= 0xFF; ++b) {
        static const char kDigits[] = "0123456789ABCDEF";
        text += "\\x";
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::vector<JsonValue> JsonLinesOf(const ProgramRun &run) {
    std::vector<JsonValue> values;
    std::string error;
    EXPECT_TRUE(ReadJsonLines(run.out, values, error)) << error;
    EXPECT_TRUE(std::all_of(run.out.begin(), run.out.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << "JSON output is not ASCII";
    return values;
}

// The bytes a text member stands for: its "NAMEBytes" beside it when the text is not exact
// (then the text must hold a U+FFFD for what did not decode), else the text encoded again.
bool BytesOfMember(const JsonValue &object, const char *name, std::string &bytes) {
    const JsonValue *hex = object.Member((std::string(name) + "Bytes").c_str());
    if (hex == nullptr) {
        return BytesOf(object.Member(name)->text, bytes);
    }
    EXPECT_NE(object.Member(name)->text.find(u'\uFFFD'), std::u16string::npos) << name;
    bytes.clear();
    const std::string digits = AsciiOf(hex->text);
    for (size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return digits.size() % 2 == 0;
}

// The entry `key` of the first section of a dumped document.
const JsonValue *DumpedEntry(const JsonValue &document, const char *key) {
    const JsonValue *sections = document.Member("sections");
    if (sections == nullptr || sections->items.empty()) {
        return nullptr;
    }
    const JsonValue *entries = sections->items[0].Member("entries");
    if (entries == nullptr) {
        return nullptr;
    }
    for (const JsonValue &entry : entries->items) {
        const JsonValue *name = entry.Member("key");
        if (name != nullptr && AsciiOf(name->text) == key) {
            return entry.Member("value");
        }
    }
    return nullptr;
}

TEST_F(ToolOutputTest, DumpJsonWritesAHugeValueWholeAndGoesOnToTheNextFile) {
    const std::string big = Write("big.ini", ServiceFile(std::string(kBigValue, '\x01')));
    const std::string next = Write("next.ini", ServiceFile("Production"));
    const ProgramRun run = Run({"dump", "--json", big, next});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<JsonValue> documents = JsonLinesOf(run);
    ASSERT_EQ(documents.size(), 2u);
    const JsonValue *value = DumpedEntry(documents[0], "Tags");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text.size(), kBigValue);
    EXPECT_TRUE(std::all_of(value->text.begin(), value->text.end(),
                            [](char16_t unit) { return unit == 1; }));
    EXPECT_EQ(AsciiOf(documents[1].Member("path")->text), next);
    EXPECT_EQ(AsciiOf(documents[1].Member("statusText")->text), "loaded");
    ASSERT_NE(DumpedEntry(documents[1], "Tags"), nullptr);
    EXPECT_EQ(AsciiOf(DumpedEntry(documents[1], "Tags")->text), "Production");
}

TEST_F(ToolOutputTest, DumpJsonGivesEveryByteBack) {
    const std::string stored = EveryStoredByte();
    // A name in UTF-8 and one with a Latin-1 byte, which is not UTF-8.
    const std::string path = Write("every.ini", "[Sekti\xC3\xB6n]\r\nCaf\xE9=" + stored + "\r\n");
    const ProgramRun run = Run({"dump", "--json", "--no-double-quotes", path});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const std::vector<JsonValue> documents = JsonLinesOf(run);
    ASSERT_EQ(documents.size(), 1u);
    const JsonValue &section = documents[0].Member("sections")->items.at(0);
    const JsonValue &entry = section.Member("entries")->items.at(0);
    std::string bytes;
    ASSERT_TRUE(BytesOfMember(entry, "value", bytes));
    EXPECT_EQ(bytes, stored);
    ASSERT_TRUE(BytesOfMember(entry, "key", bytes));
    EXPECT_EQ(bytes, "Caf\xE9");
    ASSERT_TRUE(BytesOfMember(section, "name", bytes));
    EXPECT_EQ(bytes, "Sekti\xC3\xB6n");
    // An exact text has no bytes beside it.
    EXPECT_EQ(section.Member("nameBytes"), nullptr);
#ifdef _WIN32
    // Code page 1252, as the tests run Wine: every byte is a character.
    EXPECT_EQ(AsciiOf(section.Member("name")->text), "Sekti\\u00C3\\u00B6n");
    EXPECT_EQ(AsciiOf(entry.Member("key")->text), "Caf\\u00E9");
    EXPECT_EQ(entry.Member("keyBytes"), nullptr);
#else
    EXPECT_EQ(AsciiOf(section.Member("name")->text), "Sekti\\u00F6n");
    EXPECT_EQ(AsciiOf(entry.Member("key")->text), "Caf\\uFFFD");
    ASSERT_NE(entry.Member("keyBytes"), nullptr);
    EXPECT_EQ(AsciiOf(entry.Member("keyBytes")->text), "436166e9");
#endif
}

TEST_F(ToolOutputTest, DumpTextShowsAHugeValueWhole) {
    const std::string big = Write("big.ini", ServiceFile(std::string(kBigValue, '\x01')));
    const ProgramRun run = Run({"dump", big});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    const size_t start = run.out.find("     3  Tags=");
    ASSERT_NE(start, std::string::npos);
    const size_t value = start + std::strlen("     3  Tags=");
    ASSERT_EQ(run.out.size(), value + 3 * kBigValue + kLineEnd.size());
    for (size_t i = value; i < run.out.size() - kLineEnd.size(); i += 3) {
        ASSERT_EQ(run.out.compare(i, 3, "^01"), 0) << "at byte " << i;
    }
    EXPECT_EQ(run.out.substr(run.out.size() - kLineEnd.size()), kLineEnd);
}

TEST_F(ToolOutputTest, GetWritesAHugeValueWhole) {
    const std::string value(kBigValue, '\x01');
    const ProgramRun run = Run({"get", Write("big.ini", ServiceFile(value)), "Service", "Tags"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(run.out == value + kLineEnd) << run.out.size() << " bytes";
}

TEST_F(ToolOutputTest, GetDecodesEveryByte) {
    std::string every;
    for (int b = 1; b <= 0xFF; ++b) {
        every += static_cast<char>(b);
    }
    const ProgramRun run =
        Run({"get", Write("every.ini", ServiceFile(EveryByteEscaped())), "Service", "Tags"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The value's own line feed stays one byte; only the line's end is CR LF on Windows.
    EXPECT_EQ(run.out, every + kLineEnd);
}

// Every line of every command's output ends the same way: on Windows no bare line feed is
// left among the CR LF that cmd.exe's tools write.
struct LineEndCase {
    const char *name;
    std::vector<std::string> args; // FILE stands for a small service file
};

void PrintTo(const LineEndCase &c, std::ostream *out) {
    *out << c.name;
}

class LineEndTest : public ToolOutputTest, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEndTest, EveryLineEndsAlike) {
    const std::string file =
        Write("service.ini", ServiceFile("Production") + "[Amqp]\r\nHost=h\r\n");
    std::vector<std::string> args = GetParam().args;
    std::replace(args.begin(), args.end(), std::string("FILE"), file);
    const ProgramRun run = Run(args);
    ASSERT_FALSE(run.out.empty()) << run.err;
    size_t lines = 0;
    for (size_t at = 0; (at = run.out.find('\n', at)) != std::string::npos; ++at, ++lines) {
        ASSERT_GE(at + 1, kLineEnd.size());
        ASSERT_EQ(run.out.compare(at + 1 - kLineEnd.size(), kLineEnd.size(), kLineEnd), 0)
            << "line " << lines + 1 << " of:\n"
            << run.out;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(run.out.substr(run.out.size() - kLineEnd.size()), kLineEnd);
}

const LineEndCase kLineEndCases[] = {
    {"DumpText", {"dump", "FILE", "FILE"}},
    {"DumpJson", {"dump", "--json", "FILE", "FILE"}},
    {"Get", {"get", "FILE", "Service", "Tags"}},
    {"Help", {"help"}},
    {"HelpCommand", {"help", "check"}},
#ifdef _WIN32
    {"CheckText", {"check", "FILE", "FILE", "nothing*.ini"}},
    {"CheckJson", {"check", "--json", "FILE", "nothing*.ini"}},
    {"Status", {"status"}},
    {"StatusJson", {"status", "--json"}},
#endif
};

INSTANTIATE_TEST_SUITE_P(Commands, LineEndTest, ::testing::ValuesIn(kLineEndCases),
                         [](const ::testing::TestParamInfo<LineEndCase> &info) {
                             return std::string(info.param.name);
                         });

// Values whose decoding holds a NUL byte: get writes the whole value with the NUL as it is,
// dump shows the escape as the file holds it, and check (under Wine) quotes the whole value.
struct NulValueCase {
    const char *name;
    const char *tags; // as the file holds it
    std::string decoded;
    const char *quoted; // as check quotes the decoded value
};

void PrintTo(const NulValueCase &c, std::ostream *out) {
    *out << c.name << " (Tags=" << c.tags << ")";
}

const NulValueCase kNulValueCases[] = {
    {"NulAndMoreAfterTheTag", "ZentrixDebug\\x00junk", std::string("ZentrixDebug\0junk", 17),
     "\"ZentrixDebug\\x00junk\""},
    {"NulAfterTheTag", "ZentrixDebug\\x00", std::string("ZentrixDebug\0", 13),
     "\"ZentrixDebug\\x00\""},
    {"NulInsideTheTag", "Zentrix\\x00Debug", std::string("Zentrix\0Debug", 13),
     "\"Zentrix\\x00Debug\""},
    {"NulAlone", "\\x00", std::string(1, '\0'), "\"\\x00\""},
};

class NulValueTest : public ToolOutputTest, public ::testing::WithParamInterface<NulValueCase> {};

TEST_P(NulValueTest, GetWritesTheWholeDecodedValue) {
    const NulValueCase &c = GetParam();
    const ProgramRun run = Run({"get", Write("tags.ini", ServiceFile(c.tags)), "Service", "Tags"});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, c.decoded + kLineEnd);
}

TEST_P(NulValueTest, DumpShowsTheValueAsWritten) {
    const NulValueCase &c = GetParam();
    const ProgramRun run = Run({"dump", Write("tags.ini", ServiceFile(c.tags))});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("\n     3  Tags=" + std::string(c.tags) + kLineEnd), std::string::npos)
        << run.out;
}

#ifdef _WIN32
TEST_P(NulValueTest, CheckQuotesTheWholeDecodedValue) {
    const NulValueCase &c = GetParam();
    const std::string path = Write("tags.ini", ServiceFile(c.tags));
    const ProgramRun run = Run({"check", path});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.out, "0\t" + path + "\tnot a debug copy: Service/Tags is " + c.quoted +
                           " (line 3, written \"" + c.tags + "\")" + kLineEnd);
}
#endif

INSTANTIATE_TEST_SUITE_P(Values, NulValueTest, ::testing::ValuesIn(kNulValueCases),
                         [](const ::testing::TestParamInfo<NulValueCase> &info) {
                             return std::string(info.param.name);
                         });

#ifdef _WIN32

// The lines of a text output, each ended by CR LF.
std::vector<std::string> LinesOf(const std::string &out) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t end; (end = out.find(kLineEnd, begin)) != std::string::npos; begin = end + 2) {
        lines.push_back(out.substr(begin, end - begin));
    }
    EXPECT_EQ(begin, out.size()) << "output does not end with CR LF";
    return lines;
}

class ToolCheckTest : public ToolOutputTest {
protected:
    std::vector<std::string> Files() const {
        return {Write("big.ini", ServiceFile(std::string(kBigValue, '\x01'))),
                Write("every.ini", ServiceFile(EveryStoredByte())),
                Write("debug.ini", ServiceFile("zentrixdebug")),
                (folder_ / "missing.ini").string()};
    }
};

TEST_F(ToolCheckTest, EveryFileKeepsItsLineAndValuesAreQuotedShort) {
    std::vector<std::string> args = Files();
    args.insert(args.begin(), "check");
    const ProgramRun run = Run(args);
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::vector<std::string> lines = LinesOf(run.out);
    ASSERT_EQ(lines.size(), 4u) << run.out.substr(0, 2000);
    EXPECT_EQ(lines[0].rfind("0\t" + args[1] + "\tnot a debug copy: Service/Tags is \"\\x01", 0),
              0u)
        << lines[0].substr(0, 200);
    EXPECT_NE(lines[0].find("\"... (" + std::to_string(kBigValue) + " bytes) (line 3)"),
              std::string::npos);
    EXPECT_LT(lines[0].size(), 1000u);
    EXPECT_EQ(lines[1].rfind("0\t" + args[2] + "\tnot a debug copy: Service/Tags is \"A", 0), 0u);
    // The decoded value drops the backslash before "]"; the written one keeps every byte.
    EXPECT_NE(lines[1].find("\"... (254 bytes) (line 3, written \"A^01^02^03"), std::string::npos)
        << lines[1];
    EXPECT_NE(lines[1].find("\"... (255 bytes))"), std::string::npos) << lines[1];
    EXPECT_LT(lines[1].size(), 1000u);
    EXPECT_EQ(lines[2],
              "1\t" + args[3] + "\tdebug copy: Service/Tags is \"zentrixdebug\" (line 3)");
    EXPECT_EQ(lines[3], "1\t" + args[4] + "\tnot loadable: file not found");
}

TEST_F(ToolCheckTest, JsonGivesOneObjectAFile) {
    std::vector<std::string> args = Files();
    args.insert(args.begin(), {"check", "--json"});
    args.push_back(folder_.string() + "\\nothing*.ini");
    const ProgramRun run = Run(args);
    EXPECT_EQ(run.exitStatus, 2) << run.err;
    const std::vector<JsonValue> lines = JsonLinesOf(run);
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        const char *answer;
        long status;
        const char *statusText;
    } expected[] = {
        {"0", 0, "loaded"}, {"0", 0, "loaded"}, {"1", 0, "loaded"}, {"1", -22, "file not found"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(args[i + 2]);
        EXPECT_EQ(AsciiOf(lines[i].Member("path")->text), args[i + 2]);
        EXPECT_EQ(lines[i].Member("answer")->number, expected[i].answer);
        EXPECT_EQ(lines[i].Member("status")->number, std::to_string(expected[i].status));
        EXPECT_EQ(AsciiOf(lines[i].Member("statusText")->text), expected[i].statusText);
        EXPECT_EQ(lines[i].Member("reason")->kind, JsonValue::Kind::kString);
    }
    EXPECT_NE(
        AsciiOf(lines[0].Member("reason")->text).find("(" + std::to_string(kBigValue) + " bytes)"),
        std::string::npos);
    EXPECT_EQ(lines[4].Member("answer")->kind, JsonValue::Kind::kNull);
    EXPECT_EQ(AsciiOf(lines[4].Member("reason")->text), "no file matches");
}

// The test build of the tool moves PATH.next over PATH right after the DLL answered for PATH.
struct SwapCase {
    const char *name;
    const char *before;
    const char *after;
    const char *line; // after the path
};

const SwapCase kSwapCases[] = {
    {"DebugCopyBecameNormal", "ZentrixDebug", "Production",
     "1\t%s\tdebug copy: the file changed while it was checked (read again: not a debug copy: "
     "Service/Tags is \"Production\" (line 3))"},
    {"NormalBecameDebugCopy", "Production", "ZENTRIXDEBUG",
     "0\t%s\tnot a debug copy: the file changed while it was checked (read again: debug copy: "
     "Service/Tags is \"ZENTRIXDEBUG\" (line 3))"},
    {"NormalBecameAnotherNormal", "Production", "Staging",
     "0\t%s\tnot a debug copy: Service/Tags is \"Staging\" (line 3)"},
};

void PrintTo(const SwapCase &swap, std::ostream *out) {
    *out << swap.name << " (Tags " << swap.before << " then " << swap.after << ")";
}

class CheckSwapTest : public ToolOutputTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(CheckSwapTest, LineSaysTheFileChanged) {
    const SwapCase &swap = GetParam();
    const std::string path = Write("swapped.ini", ServiceFile(swap.before));
    Write("swapped.ini.next", ServiceFile(swap.after));
    const ProgramRun run = Run({"check", path}, "qzamqpws_swapseam.exe");
    std::string line(swap.line);
    line.replace(line.find("%s"), 2, path);
    EXPECT_EQ(run.out, line + kLineEnd);
    EXPECT_EQ(run.exitStatus, swap.line[0] - '0') << run.err;
}

TEST_F(ToolOutputTest, SwappedFileInJson) {
    const std::string path = Write("swapped.ini", ServiceFile("ZentrixDebug"));
    Write("swapped.ini.next", ServiceFile("Production"));
    const ProgramRun run = Run({"check", "--json", path}, "qzamqpws_swapseam.exe");
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    const std::vector<JsonValue> lines = JsonLinesOf(run);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Member("answer")->number, "1");
    EXPECT_EQ(AsciiOf(lines[0].Member("reason")->text),
              "debug copy: the file changed while it was checked (read again: not a debug copy: "
              "Service/Tags is \"Production\" (line 3))");
    EXPECT_EQ(lines[0].Member("status")->number, "0");
}

INSTANTIATE_TEST_SUITE_P(Swaps, CheckSwapTest, ::testing::ValuesIn(kSwapCases),
                         [](const ::testing::TestParamInfo<SwapCase> &info) {
                             return std::string(info.param.name);
                         });

// A file made through the \\?\ form, which reaches any length: its folders too.
void WriteWide(const std::wstring &path, const std::string &bytes) {
    HANDLE file = CreateFileW((L"\\\\?\\" + path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

// One file, one answer, whichever way it is named: by name, by a wildcard in its folder, and
// through --recursive, also where the path is longer than the narrow listing functions reach.
TEST_F(ToolOutputTest, APathOverMaxPathGetsOneAnswerWhicheverWayItIsNamed) {
    const std::string top = folder_.string() + "\\" + std::string(49, 'a');
    std::string deep = top;
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + WideOf(deep)).c_str(), nullptr));
    for (char c = 'b'; c <= 'f'; ++c) {
        deep += "\\" + std::string(49, c);
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + WideOf(deep)).c_str(), nullptr));
    }
    const std::string file = deep + "\\service.ini";
    ASSERT_GT(file.size(), 300u);
    WriteWide(WideOf(file), ServiceFile("Production"));
    const std::string line =
        "0\t" + file + "\tnot a debug copy: Service/Tags is \"Production\" (line 3)";
    for (const std::vector<std::string> &args : {std::vector<std::string>{"check", file},
                                                 {"check", deep + "\\*.ini"},
                                                 {"check", "--recursive", top}}) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.out, line + kLineEnd);
        EXPECT_EQ(run.exitStatus, 0) << run.err;
    }
}

// The short (8.3) name Windows gives the file or folder `path`, in ASCII as Wine makes them;
// empty when it has none.
std::string ShortNameOf(const std::wstring &path) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        return std::string();
    }
    FindClose(find);
    const std::wstring alternate = data.cAlternateFileName;
    return std::string(alternate.begin(), alternate.end());
}

// A listed name that the ANSI code page (1252 here) cannot hold reaches the DLL by its short
// name, and JSON gives the name as listed beside it.
TEST_F(ToolOutputTest, ANameTheCodePageCannotHoldIsCheckedByItsShortName) {
    const std::wstring name = WideOf(folder_.string()) + L"\\\u65E5\u672C.ini";
    WriteWide(name, ServiceFile("ZentrixDebug"));
    const std::string path = folder_.string() + "\\" + ShortNameOf(name);
    ASSERT_NE(path, folder_.string() + "\\") << "the volume gives no short name";
    const std::string line =
        "1\t" + path + "\tdebug copy: Service/Tags is \"ZentrixDebug\" (line 3)";
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"check", folder_.string() + "\\*.ini"},
          {"check", "-r", folder_.string()}}) {
        SCOPED_TRACE(args.back());
        const ProgramRun run = Run(args);
        EXPECT_EQ(run.out, line + kLineEnd);
        EXPECT_EQ(run.exitStatus, 1) << run.err;
    }
    const ProgramRun run = Run({"check", "--json", folder_.string() + "\\*.ini"});
    const std::vector<JsonValue> lines = JsonLinesOf(run);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(AsciiOf(lines[0].Member("path")->text), path);
    ASSERT_NE(lines[0].Member("longPath"), nullptr);
    EXPECT_TRUE(lines[0].Member("longPath")->text == std::u16string(name.begin(), name.end()));
    EXPECT_EQ(lines[0].Member("answer")->number, "1");
}

// Names typed on a wide command line that the ANSI code page (1252 here) cannot hold. The
// CRT's narrow argv would give 日本.ini as ??.ini, a wildcard that also matches the decoys
// ab.ini and xy.ini (and 日本dir ??dir, matching abdir); taken as typed, such a name reaches
// the DLL by its short name, part by part, and only a * or ? that was typed is a wildcard.
// dump and get give the reader the same path check gives the DLL.
class TypedNameFiles : public ToolOutputTest {
protected:
    void SetUp() override {
        const std::wstring folder = WideOf(folder_.string());
        WriteWide(folder + L"\\\u65E5\u672C.ini", ServiceFile("ZentrixDebug"));
        WriteWide(folder + L"\\ab.ini", ServiceFile("Production"));
        WriteWide(folder + L"\\xy.ini", ServiceFile("Production"));
        for (const wchar_t *sub : {L"\\\u65E5\u672Cdir", L"\\abdir"}) {
            ASSERT_TRUE(CreateDirectoryW((folder + sub).c_str(), nullptr));
        }
        WriteWide(folder + L"\\\u65E5\u672Cdir\\service.ini", ServiceFile("Production"));
        WriteWide(folder + L"\\abdir\\service.ini", ServiceFile("ZentrixDebug"));
    }

    // `line` with {F}, {S} and {D} filled in.
    std::string Filled(std::string line) const {
        const std::wstring folder = WideOf(folder_.string());
        const std::pair<std::string, std::string> fills[] = {
            {"{F}", folder_.string()},
            {"{S}", ShortNameOf(folder + L"\\\u65E5\u672C.ini")},
            {"{D}", ShortNameOf(folder + L"\\\u65E5\u672Cdir")}};
        for (const auto &fill : fills) {
            for (size_t at; (at = line.find(fill.first)) != std::string::npos;) {
                line.replace(at, fill.first.size(), fill.second);
            }
        }
        return line;
    }
};

constexpr int kNotRun = -1;

// What dump FILE or get FILE Service Tags gives: exit status, the first lines of stdout (none:
// stdout is empty) and the line on stderr ("" for none). kNotRun: the case is check's alone.
struct ReaderRun {
    int exitStatus = kNotRun;
    std::vector<std::string> lines;
    std::string err;
};

struct TypedNameCase {
    const char *name;
    const wchar_t *option;  // or null
    const wchar_t *operand; // in the test's folder
    // check's exit status and lines; in every text, {F} stands for the folder, {S} for
    // 日本.ini's short name, {D} for 日本dir's.
    int exitStatus;
    std::vector<std::string> lines;
    ReaderRun dump;
    ReaderRun get;
};

void PrintTo(const TypedNameCase &c, std::ostream *out) {
    *out << c.name;
}

const char kDebugLine[] = "1\t{F}\\{S}\tdebug copy: Service/Tags is \"ZentrixDebug\" (line 3)";

// dump's and get's line for a name that has no form in the ANSI code page.
std::string Unwritable(const char *path) {
    return std::string("qzamqpws: ") + path +
           ": the name cannot be written in the ANSI code page, so the reader cannot open it";
}

// The columns of a case dump and get take no part in.
const ReaderRun kCheckOnly = {kNotRun, {}, ""};

const char kFolderStatus[] = "cannot be opened for reading (no access, a folder or a device)";

const TypedNameCase kTypedNameCases[] = {
    {"Name",
     nullptr,
     L"\u65E5\u672C.ini",
     1,
     {kDebugLine},
     {0, {"; {F}\\{S}", "; status 0: loaded"}, ""},
     {0, {"ZentrixDebug"}, ""}},
    // dump and get take wildcards as check does, a match by its short name; get reads one file.
    {"WildcardWithTheName",
     nullptr,
     L"\u65E5*.ini",
     1,
     {kDebugLine},
     {0, {"; {F}\\{S}", "; status 0: loaded"}, ""},
     {0, {"ZentrixDebug"}, ""}},
    {"TypedWildcard",
     nullptr,
     L"??.ini",
     1,
     {"0\t{F}\\ab.ini\tnot a debug copy: Service/Tags is \"Production\" (line 3)",
      "0\t{F}\\xy.ini\tnot a debug copy: Service/Tags is \"Production\" (line 3)", kDebugLine},
     {0, {"; {F}\\ab.ini", "; status 0: loaded"}, ""},
     {2,
      {},
      "qzamqpws: get: {F}\\??.ini matches more than one file (get reads one); see 'qzamqpws "
      "help get'"}},
    {"FolderInThePath",
     nullptr,
     L"\u65E5\u672Cdir\\service.ini",
     0,
     {"0\t{F}\\{D}\\service.ini\tnot a debug copy: Service/Tags is \"Production\" (line 3)"},
     {0, {"; {F}\\{D}\\service.ini", "; status 0: loaded"}, ""},
     {0, {"Production"}, ""}},
    {"FolderWalked",
     L"-r",
     L"\u65E5\u672Cdir",
     0,
     {"0\t{F}\\{D}\\service.ini\tnot a debug copy: Service/Tags is \"Production\" (line 3)"},
     kCheckOnly,
     kCheckOnly},
    // No file, so no short name: said so, never "file not found" from a name made up.
    {"NoSuchFile",
     nullptr,
     L"\u65E5\u672Cx.ini",
     2,
     {"-\t{F}\\??x.ini\tthe name cannot be written in the ANSI code page, so the DLL cannot "
      "open it"},
     {2, {}, Unwritable("{F}\\??x.ini")},
     {2, {}, Unwritable("{F}\\??x.ini")}},
    // A folder named without -r is a usage error for check (stderr only), as one typed in
    // ASCII is; the reader is given it by its short name and cannot read it.
    {"FolderWithoutRecursive",
     nullptr,
     L"\u65E5\u672Cdir",
     2,
     {},
     {1, {"; {F}\\{D}", std::string("; status -5001: ") + kFolderStatus}, ""},
     {2, {}, std::string("qzamqpws: {F}\\{D}: not loadable: ") + kFolderStatus}},
};

class TypedNameTest : public TypedNameFiles, public ::testing::WithParamInterface<TypedNameCase> {};

TEST_P(TypedNameTest, ReachesTheDllByItsShortName) {
    const TypedNameCase &c = GetParam();
    std::vector<std::wstring> args = {L"check"};
    if (c.option != nullptr) {
        args.push_back(c.option);
    }
    args.push_back(WideOf(folder_.string()) + L"\\" + c.operand);
    const ProgramRun run = Run(args);
    std::string expected;
    for (const std::string &line : c.lines) {
        expected += Filled(line) + kLineEnd;
    }
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Names, TypedNameTest, ::testing::ValuesIn(kTypedNameCases),
                         [](const ::testing::TestParamInfo<TypedNameCase> &info) {
                             return std::string(info.param.name);
                         });

class TypedNameReaderTest : public TypedNameTest {};

TEST_P(TypedNameReaderTest, DumpAndGetReadItByItsShortName) {
    const TypedNameCase &c = GetParam();
    const std::wstring operand = WideOf(folder_.string()) + L"\\" + c.operand;
    const struct {
        std::vector<std::wstring> args;
        const ReaderRun &expected;
    } commands[] = {{{L"dump", operand}, c.dump}, {{L"get", operand, L"Service", L"Tags"}, c.get}};
    for (const auto &command : commands) {
        SCOPED_TRACE(std::string(command.args[0].begin(), command.args[0].end()));
        const ProgramRun run = Run(command.args);
        std::string expected;
        for (const std::string &line : command.expected.lines) {
            expected += Filled(line) + kLineEnd;
        }
        EXPECT_EQ(expected.empty() ? run.out : run.out.substr(0, expected.size()), expected);
        const std::string &err = command.expected.err;
        EXPECT_EQ(run.err, err.empty() ? err : Filled(err) + kLineEnd);
        EXPECT_EQ(run.exitStatus, command.expected.exitStatus);
    }
}

// The cases dump and get have rows for.
std::vector<TypedNameCase> ReaderCases() {
    std::vector<TypedNameCase> cases;
    std::copy_if(std::begin(kTypedNameCases), std::end(kTypedNameCases), std::back_inserter(cases),
                 [](const TypedNameCase &c) { return c.dump.exitStatus != kNotRun; });
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Names, TypedNameReaderTest, ::testing::ValuesIn(ReaderCases()),
                         [](const ::testing::TestParamInfo<TypedNameCase> &info) {
                             return std::string(info.param.name);
                         });

// JSON gives the name as typed beside the short one the DLL or the reader was given.
TEST_F(TypedNameFiles, JsonHasTheLongPath) {
    const std::wstring name = WideOf(folder_.string()) + L"\\\u65E5\u672C.ini";
    for (const auto &[command, exitStatus] : {std::pair{L"check", 1}, std::pair{L"dump", 0}}) {
        SCOPED_TRACE(command[0] == L'c' ? "check" : "dump");
        const ProgramRun run = Run(std::vector<std::wstring>{command, L"--json", name});
        EXPECT_EQ(run.exitStatus, exitStatus) << run.err;
        const std::vector<JsonValue> lines = JsonLinesOf(run);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(AsciiOf(lines[0].Member("path")->text), Filled("{F}\\{S}"));
        ASSERT_NE(lines[0].Member("longPath"), nullptr);
        EXPECT_TRUE(lines[0].Member("longPath")->text == std::u16string(name.begin(), name.end()));
    }
}

// The ? of a \\?\ prefix is part of the path's form, not a wildcard: such a path gets the
// plain path's one answer, the prefix in front, with a decoy beside the file for a wildcard to
// match (filx.ini beside file.ini).
struct VerbatimCase {
    const char *name;
    const char *operand; // in the test's folder
};

const VerbatimCase kVerbatimCases[] = {
    {"File", "file.ini"},
    {"OtherCase", "FILE.INI"},  // shown as typed, not as listed
    {"Missing", "missing.ini"}, // not loadable, not "no file matches"
    {"Folder", "sub"},          // a usage error without -r
};

void PrintTo(const VerbatimCase &c, std::ostream *out) {
    *out << c.name;
}

class VerbatimPrefixTest : public ToolOutputTest,
                           public ::testing::WithParamInterface<VerbatimCase> {};

TEST_P(VerbatimPrefixTest, GivesThePlainPathsAnswer) {
    Write("file.ini", ServiceFile("Production"));
    Write("filx.ini", ServiceFile("ZentrixDebug"));
    std::filesystem::create_directory(folder_ / "sub");
    const std::string plain = folder_.string() + "\\" + GetParam().operand;
    const ProgramRun expected = Run({"check", plain});
    ASSERT_LE(LinesOf(expected.out).size(), 1u) << expected.out;
    const std::string verbatim = "\\\\?\\" + folder_.string();
    const auto prefixed = [&](std::string text) {
        const size_t at = text.find(folder_.string());
        return at == std::string::npos ? text : text.replace(at, folder_.string().size(), verbatim);
    };
    const ProgramRun run = Run({"check", "\\\\?\\" + plain});
    EXPECT_EQ(run.out, prefixed(expected.out));
    EXPECT_EQ(run.err, prefixed(expected.err));
    EXPECT_EQ(run.exitStatus, expected.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Forms, VerbatimPrefixTest, ::testing::ValuesIn(kVerbatimCases),
                         [](const ::testing::TestParamInfo<VerbatimCase> &info) {
                             return std::string(info.param.name);
                         });

#endif

} // namespace
