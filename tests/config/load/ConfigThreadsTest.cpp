// Eight threads at once, each with documents and lists of its own: the reader shares nothing
// between them, so every thread gets exactly what one thread alone gets.

#include "config/document/ConfigLookup.h"
#include "config/load/ConfigLoad.h"
#include "config/records/RecordList.h"

#include "tests/config/common/ConfigTestFiles.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

namespace {

// Compares what loads, lookups, sorts and searches return on several threads at once with what
// they return alone. Each test first builds a baseline by calling its worker once per thread index
// on the main thread, then passes the same worker to RunTogether and compares slot by slot. The
// workers fold their results into one string, so a single comparison covers a whole run. This
// works only while a worker's output depends on nothing but its argument and the file it names.
constexpr int kThreads = 8;
constexpr int kRounds = 20;

// Runs `work(thread)` on kThreads threads started together and returns their results.
std::vector<std::string> RunTogether(const std::function<std::string(int)> &work) {
    // Sized before any thread starts: each thread writes only its own slot, and the vector never
    // reallocates under them, so no lock is needed.
    std::vector<std::string> results(kThreads);
    // Must equal the number of threads started. The last arrival brings it to 0 and releases the
    // others; with a higher count they would spin forever.
    std::atomic<int> waiting{kThreads};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop goes on changing it; the locals taken by reference outlive
        // the threads, which are joined below.
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() > 0) {
                std::this_thread::yield();
            }
            results[t] = work(t);
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    return results;
}

class ConfigThreads : public ConfigFileTest {};

// A file per thread: its own sections, keys, escapes and multi-line keys.
std::string ThreadFile(int thread) {
    std::string t = std::to_string(thread);
    // The letters after \x44 are hex digits too, so the expected ZentrixDebug0 needs the escape to
    // end after two digits.
    std::string text = "[Service]\r\nTags=Zentrix\\x44ebug" + t + "\r\n";
    for (int s = 0; s < 30; ++s) {
        // 7 and 30 share no factor, so each section appears once but out of order: 0, 7, 14, 21,
        // 28, 5 and so on.
        text += "[section" + std::to_string((s * 7) % 30) + "]\n";
        for (int k = 0; k < 10; ++k) {
            text += "key" + std::to_string(k) + " = \"value " + t + "-" + std::to_string(s) +
                    "\\t" + std::to_string(k) + "\"\n";
        }
        text += "Desc Line1=a" + t + "\nDesc Line2=b\n";
    }
    return text;
}

// Loads the file, looks up every key and destroys the document; the answers as text.
std::string LoadAndLookUp(const std::string &path) {
    std::string answers;
    for (int round = 0; round < kRounds; ++round) {
        ConfigFile *document = CreateConfigFile();
        if (!document) {
            return "no document";
        }
        answers += std::to_string(LoadConfigFile(document, path.c_str())) + ";";
        const char *value = nullptr;
        int32_t tags = ReadServiceTags(document, &value);
        answers += std::to_string(tags) + (value ? value : "") + ";";
        for (int s = 0; s < 30; ++s) {
            std::string section = "SECTION" + std::to_string(s);
            for (const char *key : {"key0", "KEY9", "Desc", "missing"}) {
                int32_t found = GetDecodedValue(document, section.c_str(), key, &value);
                // The text is copied into the answers before the next lookup can reuse the
                // document's value buffer.
                answers += std::to_string(found) + (value ? value : "") + ";";
            }
        }
        DestroyConfigFile(document);
    }
    return answers;
}

TEST_F(ConfigThreads, LoadLookUpAndDestroyOwnDocumentsAtOnce) {
    std::vector<std::string> paths;
    std::vector<std::string> alone;
    for (int t = 0; t < kThreads; ++t) {
        paths.push_back(WriteFile("thread" + std::to_string(t) + ".ini", ThreadFile(t)));
        alone.push_back(LoadAndLookUp(paths.back()));
    }
    // Without this, loads that all failed alike would still compare equal. The leading 1 is the
    // result of ReadServiceTags.
    ASSERT_NE(alone[0].find("1ZentrixDebug0;"), std::string::npos) << alone[0].substr(0, 80);
    std::vector<std::string> together =
        RunTogether([&](int thread) { return LoadAndLookUp(paths[thread]); });
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(together[t], alone[t]) << "thread " << t;
    }
}

// Sorts a list of records of `recordSize` bytes with the default comparator and finds every
// record again; the sorted bytes and the positions found as text.
std::string SortAndSearch(uint32_t recordSize) {
    RecordList *list = RecordListCreateWithSize(recordSize);
    if (!list) {
        return "no list";
    }
    // Seeded from the record size alone, so every call with one size sorts the same records.
    uint32_t state = recordSize * 2654435761u;
    std::vector<unsigned char> record(recordSize);
    for (int i = 0; i < 500; ++i) {
        for (unsigned char &byte : record) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<unsigned char>(state >> 28); // few values: many equal records
        }
        RecordListAppend(list, record.data());
    }
    RecordListSort(list, nullptr);
    std::string result;
    for (int32_t i = 1; i <= RecordListCount(list); ++i) {
        const unsigned char *at = static_cast<const unsigned char *>(RecordListAt(list, i));
        result.append(reinterpret_cast<const char *>(at), recordSize);
        if (i > 1) {
            const void *before = RecordListAt(list, i - 1);
            if (memcmp(before, at, recordSize) > 0) {
                result += "out of order";
            }
        }
        int32_t found = RecordListFindSorted(list, at, nullptr);
        // Any equal record will do, since duplicates leave the position open; size 1 has at most
        // 16 distinct records among 500.
        if (found < 1 || memcmp(RecordListAt(list, found), at, recordSize) != 0) {
            result += "not found";
        }
    }
    RecordListDestroy(list);
    return result;
}

TEST_F(ConfigThreads, SortAndSearchListsOfDifferentRecordSizesAtOnce) {
    const uint32_t sizes[kThreads] = {1, 2, 3, 4, 7, 8, 16, 33};
    std::vector<std::string> alone;
    for (uint32_t size : sizes) {
        alone.push_back(SortAndSearch(size));
        // Error markers lengthen the result, so an exact size means that none was added.
        EXPECT_EQ(alone.back().size(), size_t{500} * size)
            << alone.back().substr(size_t{500} * size);
    }
    for (int round = 0; round < 5; ++round) {
        std::vector<std::string> together =
            RunTogether([&](int thread) { return SortAndSearch(sizes[thread]); });
        for (int t = 0; t < kThreads; ++t) {
            EXPECT_EQ(together[t], alone[t]) << "record size " << sizes[t];
        }
    }
}

} // namespace
