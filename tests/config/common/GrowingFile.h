#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// A writer thread that keeps appending to a file while a load reads it: filler lines (one key
// repeated in a section of its own: a lookup and a replacement each for the load, quicker to
// write than to load) up to kFillerCap, about one
// second's worth, then a "[Service]" "Tags=ZentrixDebug" block. A load that reads only what the
// file held when it opened it ends long before that block, with the answer of the original
// content; one that reads for as long as the file grows falls behind the writer and meets it.
class GrowingFile {
public:
    static constexpr size_t kFillerCap = 96u << 20;
    static constexpr size_t kBytesPerSecond = 96u << 20;
    static constexpr size_t kBlockSize = size_t{64} << 10;

    // Writes `initial` to `path`; the writer starts with Start().
    GrowingFile(std::string path, const std::string &initial) : path_(std::move(path)) {
        FILE *file = std::fopen(path_.c_str(), "wb");
        if (file != nullptr) {
            written_ = std::fwrite(initial.data(), 1, initial.size(), file) == initial.size();
            written_ = std::fclose(file) == 0 && written_;
        }
    }
    ~GrowingFile() { Stop(); }
    GrowingFile(const GrowingFile &) = delete;
    GrowingFile &operator=(const GrowingFile &) = delete;

    bool Written() const { return written_; }
    const std::string &Path() const { return path_; }

    // Returns once the writer has appended its first block: the load then meets a file that
    // is already growing.
    void Start() {
        stop_ = false;
        writer_ = std::thread([this] { Append(); });
        while (appended_ == 0 && !finished_) {
            std::this_thread::yield();
        }
    }

    // Ends the writer; returns how many bytes it appended.
    size_t Stop() {
        stop_ = true;
        if (writer_.joinable()) {
            writer_.join();
        }
        return appended_;
    }

private:
    void Append() {
        const auto start = std::chrono::steady_clock::now();
        FILE *file = std::fopen(path_.c_str(), "ab");
        if (file == nullptr) {
            finished_ = true;
            return;
        }
        // One write per block, so the file's size always ends on a whole line; at most
        // kBytesPerSecond, so the file is still small when the load opens it.
        std::string block = "[Filler]\n";
        while (!stop_ && appended_ < kFillerCap) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            if (appended_ > kBytesPerSecond / 1000000 * static_cast<size_t>(elapsed.count())) {
                std::this_thread::yield();
                continue;
            }
            while (block.size() < kBlockSize) {
                block += "k=1\n";
            }
            appended_ += std::fwrite(block.data(), 1, block.size(), file);
            (void)std::fflush(file);
            block.clear();
        }
        if (!stop_) {
            const std::string tag = "[Service]\nTags=ZentrixDebug\n";
            appended_ += std::fwrite(tag.data(), 1, tag.size(), file);
        }
        (void)std::fclose(file);
        finished_ = true;
    }

    std::string path_;
    bool written_ = false;
    std::thread writer_;
    std::atomic<bool> stop_{false};
    std::atomic<size_t> appended_{0};
    std::atomic<bool> finished_{false};
};
