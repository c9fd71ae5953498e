#include "bench/BenchFiles.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

// A buffered writer that keeps generation fast for the 50 MB and 64 MiB files.
class Writer {
public:
    explicit Writer(FILE *out) : out_(out) {}
    ~Writer() { Flush(); }
    void Put(const std::string &text) {
        buffer_ += text;
        if (buffer_.size() > (1u << 20)) {
            Flush();
        }
    }
    void Flush() {
        if (!buffer_.empty() && fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            failed_ = true;
        }
        buffer_.clear();
    }
    bool Failed() const { return failed_; }

private:
    FILE *out_;
    std::string buffer_;
    bool failed_ = false;
};

std::string Number(int64_t value, int width) {
    char text[32];
    (void)snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

void ServiceTail(Writer &out) {
    out.Put("\r\n[Service]\r\nTags = ZentrixDebug\r\n");
}

// A web-service description as the host writes it: a few sections, comments, a multi-line key.
void Typical(Writer &out) {
    out.Put("; Web service configuration\r\n"
            "; written by the publishing wizard\r\n\r\n"
            "[Service]\r\n"
            "Name = OrderTracking\r\n"
            "Version = 3.2.1\r\n"
            "Tags = ZentrixDebug\r\n"
            "Description Line1 = Tracks orders from the shop front to the warehouse and \r\n"
            "Description Line2 = reports every change of state to the subscribers \r\n"
            "Description Line3 = of the order queue.\r\n"
            "Owner = \"Sales systems\"\r\n"
            "Timeout = 30000\r\n\r\n");
    const char *names[] = {"Connection", "Queue.Orders", "Queue.Replies", "Security",
                           "Logging",    "Methods",      "Retry",         "Mapping"};
    int n = 0;
    for (const char *name : names) {
        out.Put(std::string("[") + name + "]\r\n");
        for (int key = 1; key <= 6; ++key, ++n) {
            out.Put("Setting" + Number(key, 2) + " = value " + Number(n, 4) + " for the " + name +
                    " part\r\n");
        }
        out.Put("\r\n");
    }
}

void SectionsOfKeys(Writer &out, int64_t sections, int keys) {
    for (int64_t section = 1; section <= sections; ++section) {
        out.Put("[Section" + Number(section, 6) + "]\r\n");
        for (int key = 1; key <= keys; ++key) {
            out.Put("Key" + Number(key, 2) + " = value " + Number(section, 6) + "-" +
                    Number(key, 2) + " (sample)\r\n");
        }
    }
    ServiceTail(out);
}

void OneSection(Writer &out, int64_t keys) {
    out.Put("[Service]\r\n");
    for (int64_t key = 1; key <= keys; ++key) {
        out.Put("Key" + Number(key, 7) + " = value " + Number(key, 7) + "\r\n");
    }
    out.Put("Tags = ZentrixDebug\r\n");
}

void ManySections(Writer &out, int64_t sections) {
    for (int64_t section = 1; section <= sections; ++section) {
        out.Put("[Section" + Number(section, 7) + "]\r\nKey = value " + Number(section, 7) +
                "\r\n");
    }
    ServiceTail(out);
}

void LongLine(Writer &out) {
    out.Put("[Data]\r\nBlob = ");
    const int64_t kLine = int64_t{64} << 20;
    std::string block(1 << 16, 'x');
    for (int64_t written = 7; written < kLine; written += static_cast<int64_t>(block.size())) {
        out.Put(written + static_cast<int64_t>(block.size()) <= kLine
                    ? block
                    : block.substr(0, static_cast<size_t>(kLine - written)));
    }
    ServiceTail(out);
}

struct Spec {
    const char *name;
    int64_t entries;
    bool quick;
    std::function<void(Writer &)> write;
};

std::vector<Spec> Specs() {
    return {
        {"typical", 56, true, Typical},
        {"1mb", 30001, true, [](Writer &w) { SectionsOfKeys(w, 1000, 30); }},
        {"50mb", 1500001, false, [](Writer &w) { SectionsOfKeys(w, 50000, 30); }},
        {"keys-1k", 1001, false, [](Writer &w) { OneSection(w, 1000); }},
        {"keys-10k", 10001, false, [](Writer &w) { OneSection(w, 10000); }},
        {"keys-100k", 100001, true, [](Writer &w) { OneSection(w, 100000); }},
        {"keys-1m", 1000001, false, [](Writer &w) { OneSection(w, 1000000); }},
        {"sections-1k", 1001, false, [](Writer &w) { ManySections(w, 1000); }},
        {"sections-10k", 10001, false, [](Writer &w) { ManySections(w, 10000); }},
        {"sections-100k", 100001, true, [](Writer &w) { ManySections(w, 100000); }},
        {"sections-1m", 1000001, false, [](Writer &w) { ManySections(w, 1000000); }},
        {"line-64mib", 1, false, LongLine},
    };
}

} // namespace

std::vector<BenchFile> BenchFileList(const std::string &folder, bool quickOnly) {
    std::vector<BenchFile> files;
    for (const Spec &spec : Specs()) {
        if (!quickOnly || spec.quick) {
            files.push_back(
                {spec.name, spec.entries, spec.quick, folder + "/" + spec.name + ".ini"});
        }
    }
    return files;
}

bool EnsureBenchFile(BenchFile &file) {
    for (const Spec &spec : Specs()) {
        if (file.name != spec.name) {
            continue;
        }
        // Generation is deterministic: the file is written once and reused by later runs.
        std::string temporary = file.path + ".part";
        std::error_code error;
        if (!std::filesystem::exists(file.path, error)) {
            FILE *out = fopen(temporary.c_str(), "wb");
            if (!out) {
                return false;
            }
            bool failed;
            {
                Writer writer(out);
                spec.write(writer);
                writer.Flush();
                failed = writer.Failed();
            }
            failed = fclose(out) != 0 || failed;
            if (failed) {
                return false;
            }
            std::filesystem::rename(temporary, file.path, error);
            if (error) {
                return false;
            }
        }
        file.bytes = std::filesystem::file_size(file.path, error);
        return !error;
    }
    return false;
}
