// The version resources are what Explorer's properties page, installers and support staff
// read: each shipped binary carries the build's one version and the one copyright holder.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qzamqpws_version.h"

namespace {

// One row per binary; `file` is both the name looked up on disk and the OriginalFilename the
// resource must carry.
struct Binary {
    const char *file;
    const char *internalName;
    DWORD fileType;
};

const Binary kBinaries[] = {
    {"qzamqpws.dll", "qzamqpws", VFT_DLL},
    {"qzamqpws.exe", "qzamqpws", VFT_APP},
    {"qzhostsvc.exe", "qzhostsvc", VFT_APP},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Binary;
// failures then show the file name instead of the struct's raw bytes.
void PrintTo(const Binary &binary, std::ostream *out) {
    *out << binary.file;
}

// The shipped binaries sit next to this program.
std::string PathNextToProgram(const char *file) {
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    // The + 1 keeps the separator: "C:\out\tests.exe" gives "C:\out\" plus `file`. With no
    // separator, npos + 1 wraps to 0 and the bare file name is left.
    return folder.substr(0, folder.find_last_of("\\/") + 1) + file;
}

class VersionResource : public ::testing::TestWithParam<Binary> {
protected:
    void SetUp() override {
        const std::string path = PathNextToProgram(GetParam().file);
        DWORD unused = 0;
        DWORD size = GetFileVersionInfoSizeA(path.c_str(), &unused);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on
        // data_ holding a loaded resource.
        ASSERT_GT(size, 0u) << "no version resource in " << path;
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, data_.data()));
    }

    // The value at a VerQueryValueA path, or null when there is none.
    const void *Query(const std::string &subBlock, UINT *size = nullptr) {
        void *value = nullptr;
        UINT length = 0;
        // The pointer handed back points into data_, so it is good only as long as the fixture
        // lives and data_ is not resized. A value of length zero counts as missing.
        if (!VerQueryValueA(data_.data(), subBlock.c_str(), &value, &length) || length == 0) {
            return nullptr;
        }
        if (size != nullptr) {
            *size = length;
        }
        return value;
    }

    std::vector<unsigned char> data_;
};

TEST_P(VersionResource, FixedInfoCarriesTheBuildVersionAndFileType) {
    UINT size = 0;
    const auto *info = static_cast<const VS_FIXEDFILEINFO *>(Query("\\", &size));
    ASSERT_NE(info, nullptr);
    ASSERT_GE(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(info->dwSignature, 0xFEEF04BDu);
    const DWORD ms = MAKELONG(QZAMQPWS_VERSION_MINOR, QZAMQPWS_VERSION_MAJOR);
    const DWORD ls = MAKELONG(QZAMQPWS_VERSION_TWEAK, QZAMQPWS_VERSION_PATCH);
    EXPECT_EQ(info->dwFileVersionMS, ms);
    EXPECT_EQ(info->dwFileVersionLS, ls);
    EXPECT_EQ(info->dwProductVersionMS, ms);
    EXPECT_EQ(info->dwProductVersionLS, ls);
    EXPECT_EQ(info->dwFileType, GetParam().fileType);
}

// Readers find the strings through the translation table, so look them up
// the same way.
TEST_P(VersionResource, StringsAreFoundThroughTheTranslationTable) {
    UINT size = 0;
    const auto *translation = static_cast<const WORD *>(Query("\\VarFileInfo\\Translation", &size));
    ASSERT_NE(translation, nullptr);
    ASSERT_GE(size, 2 * sizeof(WORD));
    char block[64];
    // Uses the first language and code page pair of the table. The block name is eight hex digits,
    // so both words are padded to four: 0x0409 and 0x04B0 give "\StringFileInfo\040904B0\".
    ASSERT_GT(std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\", translation[0],
                            translation[1]),
              0);

    const struct {
        const char *name;
        const char *expected;
    } cases[] = {
        {"FileVersion", QZAMQPWS_VERSION_NUMBER},
        {"ProductVersion", QZAMQPWS_VERSION_STRING},
        {"OriginalFilename", GetParam().file},
        {"InternalName", GetParam().internalName},
        {"ProductName", "qzamqpws"},
        {"CompanyName", QZAMQPWS_COMPANY_NAME},
        {"LegalCopyright", QZAMQPWS_LEGAL_COPYRIGHT},
    };
    for (const auto &c : cases) {
        const auto *value = static_cast<const char *>(Query(std::string(block) + c.name));
        // A missing string ends the test here, while a wrong one only marks it failed, so one run
        // can list several mismatches.
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_STREQ(value, c.expected) << c.name;
    }
    const auto *description =
        static_cast<const char *>(Query(std::string(block) + "FileDescription"));
    // The description is free text that differs by binary, so it only has to be present and not
    // empty.
    ASSERT_NE(description, nullptr);
    EXPECT_STRNE(description, "");
}

// The one copyright holder is the LICENSE's, whatever it is.
TEST(VersionStrings, CopyrightNamesTheCompany) {
    // Position 0 means that the text starts with these words, not merely that it contains them.
    EXPECT_EQ(std::string(QZAMQPWS_LEGAL_COPYRIGHT).find("Copyright (c) "), 0u);
    // An empty name would be found in any string; the check after this one rules that out.
    EXPECT_NE(std::string(QZAMQPWS_LEGAL_COPYRIGHT).find(QZAMQPWS_COMPANY_NAME), std::string::npos);
    EXPECT_STRNE(QZAMQPWS_COMPANY_NAME, "");
}

// Test names may hold only letters, digits and underscores, so "qzamqpws.dll" becomes
// "qzamqpws_dll". The extension has to stay, because names must be unique and two of the binaries
// differ in nothing else.
std::string BinaryName(const ::testing::TestParamInfo<Binary> &info) {
    std::string name = info.param.file;
    for (char &c : name) {
        c = c == '.' ? '_' : c;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shipped, VersionResource, ::testing::ValuesIn(kBinaries), BinaryName);

} // namespace
