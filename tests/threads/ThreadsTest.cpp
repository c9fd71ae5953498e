// Simultaneous calls share nothing: both exports called from 8 threads at once give exactly
// the answers of one thread. Needs a Wine prefix of its own (run-in-prefix.sh): the stand-in
// host is installed and started there.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "qzamqpws.h"
#include "tests/check/TempFolder.h"
#include "tests/dll/FindExport.h"
#include "tests/e2e/HostService.h"
#include "tests/e2e/HostTool.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 20;
// Wine's service-control client is not safe for threads of one process: now and then
// OpenServiceA fails with ERROR_INVALID_HANDLE on a good manager handle while other threads
// make service-control calls (measured: about 0.6% of such sequences from 8 threads, none from 8
// processes). A start-up answer that differs is asked again; only one that keeps differing fails.
constexpr int kStartAttempts = 3;

// Installs the stand-in host and starts it by hand.
void StartHost() {
    ASSERT_EQ(RunHostTool(std::string("install ") + kHostServiceName).code, 0u);
    StartHostByHand();
}

// Configuration files of every kind, each different; a few paths that cannot be loaded.
std::vector<std::string> WriteFiles(const TempFolder &folder) {
    const char *const tags[] = {
        "ZentrixDebug", "zentrixdebug",       "ZENTRIXDEBUG", "\"ZentrixDebug\"",
        "Production",   "\\x5aentrix\\Debug", "Staging",      "ZentrixDebugX",
    };
    std::vector<std::string> paths;
    int index = 0;
    for (const char *tag : tags) {
        for (int padding = 0; padding < 4; ++padding) {
            std::string text = "[Service]\r\nName=Service" + std::to_string(index) + "\r\n";
            text += "Description=" + std::string(padding * 150, 'd') + "\r\n";
            text += std::string("Tags=") + tag + "\r\n[Amqp]\r\nPort=5672\r\n";
            paths.push_back(folder.Write("file" + std::to_string(index++) + ".ini", text));
        }
    }
    paths.push_back(folder.Write("no-tags.ini", "[Service]\r\nName=Orders\r\n"));
    paths.push_back(folder.Write("no-service.ini", "[Amqp]\r\nPort=5672\r\n"));
    paths.push_back(folder.Write("utf16.ini", std::string("\xFF\xFE[\0S\0]\0", 8)));
    paths.push_back(folder.PathOf("missing.ini"));
    paths.push_back(folder.Path());
    paths.push_back("");
    return paths;
}

TEST(Threads, BothExportsFromEightThreads) {
    StartHost();
    TempFolder folder;
    const std::vector<std::string> paths = WriteFiles(folder);
    // Held without sharing for the whole test: every thread finds it unreadable.
    const std::string held = folder.Write("held.ini", "[Service]\r\nTags=Production\r\n");
    HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    std::vector<const char *> arguments;
    for (const std::string &path : paths) {
        arguments.push_back(path.c_str());
    }
    arguments.push_back(held.c_str());
    arguments.push_back(nullptr);

    HMODULE dll = LoadLibraryA("qzamqpws.dll");
    ASSERT_NE(dll, nullptr) << "LoadLibraryA failed with error " << GetLastError();
    auto check = FindExport<QzIsDuplicatedWSForDebugFn>(dll, "IsDuplicatedWSForDebug_QZ_AMQPWS_");
    auto start = FindExport<QzStartAmqpWebServiceHostFn>(dll, "StartAmqpWebServiceHost_QZ_AMQPWS_");
    ASSERT_NE(check, nullptr);
    ASSERT_NE(start, nullptr);

    // One thread first: the answers the others must give.
    std::vector<int> expected;
    int debugCopies = 0;
    for (const char *path : arguments) {
        expected.push_back(check(path));
        debugCopies += expected.back();
    }
    const int expectedStart = start();
    ASSERT_EQ(expectedStart, 0);
    // Both answers occur, or the comparison below proves little.
    ASSERT_GT(debugCopies, 0);
    ASSERT_LT(debugCopies, static_cast<int>(arguments.size()));

    std::atomic<int> go{0};
    std::atomic<int> checkMismatches{0};
    std::atomic<int> startMismatches{0};
    std::atomic<int> startRetries{0};
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            go.fetch_add(1);
            while (go.load() < kThreads) {
                Sleep(0);
            }
            const size_t count = arguments.size();
            for (int round = 0; round < kRounds; ++round) {
                // Each thread walks the files from a different place.
                for (size_t i = 0; i < count; ++i) {
                    const size_t k = (i + static_cast<size_t>(t) * 5 + round) % count;
                    if (check(arguments[k]) != expected[k]) {
                        checkMismatches.fetch_add(1);
                    }
                    calls.fetch_add(1);
                }
                int attempt = 1;
                while (start() != expectedStart) {
                    if (attempt++ == kStartAttempts) {
                        startMismatches.fetch_add(1);
                        break;
                    }
                    startRetries.fetch_add(1);
                }
            }
        });
    }
    for (std::thread &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(calls.load(), kThreads * kRounds * static_cast<int>(arguments.size()));
    EXPECT_EQ(checkMismatches.load(), 0);
    EXPECT_EQ(startMismatches.load(), 0);
    std::printf("start-up answers that differed and were asked again: %d of %d\n",
                startRetries.load(), kThreads * kRounds);
    EXPECT_EQ(QueryHostService().state, static_cast<DWORD>(SERVICE_RUNNING));

    FreeLibrary(dll);
    CloseHandle(holder);
    RunHostTool(std::string("remove ") + kHostServiceName);
}

} // namespace
