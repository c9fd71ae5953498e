// The version resource is what Explorer's properties page, installers and
// support staff read: its numbers must be the build's one version.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qzamqpws_version.h"

namespace {

class VersionResource : public ::testing::Test {
protected:
    void SetUp() override {
        HMODULE dll = LoadLibraryA("qzamqpws.dll");
        ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
        char path[MAX_PATH] = {};
        DWORD length = GetModuleFileNameA(dll, path, MAX_PATH);
        FreeLibrary(dll);
        ASSERT_GT(length, 0u);
        DWORD unused = 0;
        DWORD size = GetFileVersionInfoSizeA(path, &unused);
        ASSERT_GT(size, 0u) << "no version resource in " << path;
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data_.data()));
    }

    // The value at a VerQueryValueA path, or null when there is none.
    const void *Query(const std::string &subBlock, UINT *size = nullptr) {
        void *value = nullptr;
        UINT length = 0;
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

TEST_F(VersionResource, FixedInfoCarriesTheBuildVersionForADll) {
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
    const DWORD dll = VFT_DLL;
    EXPECT_EQ(info->dwFileType, dll);
}

// Readers find the strings through the translation table, so look them up
// the same way.
TEST_F(VersionResource, StringsAreFoundThroughTheTranslationTable) {
    UINT size = 0;
    const auto *translation = static_cast<const WORD *>(Query("\\VarFileInfo\\Translation", &size));
    ASSERT_NE(translation, nullptr);
    ASSERT_GE(size, 2 * sizeof(WORD));
    char block[64];
    ASSERT_GT(std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\", translation[0],
                            translation[1]),
              0);

    const struct {
        const char *name;
        const char *expected;
    } cases[] = {
        {"FileVersion", QZAMQPWS_VERSION_STRING},
        {"ProductVersion", QZAMQPWS_VERSION_STRING},
        {"OriginalFilename", "qzamqpws.dll"},
        {"InternalName", "qzamqpws"},
        {"ProductName", "qzamqpws"},
    };
    for (const auto &c : cases) {
        const auto *value = static_cast<const char *>(Query(std::string(block) + c.name));
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_STREQ(value, c.expected) << c.name;
    }
    const auto *description =
        static_cast<const char *>(Query(std::string(block) + "FileDescription"));
    ASSERT_NE(description, nullptr);
    EXPECT_STRNE(description, "");
}

} // namespace
