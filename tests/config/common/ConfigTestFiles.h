#pragma once

#include "config/document/ConfigEntry.h"
#include "config/document/ConfigFile.h"
#include "config/document/ConfigSection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

// A fresh document and a folder of its own for each test, removed afterwards.
class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (;;) {
            folder_ = std::filesystem::temp_directory_path() /
                      ("qzconfig-" + std::to_string(random()) + "-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder_)) {
                break;
            }
        }
        document_ = CreateConfigFile();
        ASSERT_NE(document_, nullptr);
    }

    void TearDown() override {
        DestroyConfigFile(document_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Writes `bytes` as they are to a file in the test's folder and returns its path.
    std::string WriteFile(const std::string &name, const std::string &bytes) {
        std::filesystem::path path = folder_ / name;
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        EXPECT_TRUE(out.good()) << path;
        return path.string();
    }

    std::string PathOf(const std::string &name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;
    ConfigFile *document_ = nullptr;
};

// The section names in list order.
inline std::vector<std::string> SectionNames(const ConfigFile *document) {
    std::vector<std::string> names;
    for (int32_t i = 1; i <= RecordListCount(document->sections); ++i) {
        names.push_back(ConfigFileSectionAt(document, i)->name);
    }
    return names;
}

// The entries as "key=value" in list order.
inline std::vector<std::string> EntryTexts(const ConfigSection *section) {
    std::vector<std::string> texts;
    for (int32_t i = 1; i <= RecordListCount(section->entries); ++i) {
        const ConfigEntry *entry = ConfigSectionEntryAt(section, i);
        texts.push_back(std::string(entry->key) + "=" + entry->value);
    }
    return texts;
}
