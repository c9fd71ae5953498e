/*
 * Builds INI files from small word tables: names and values are put together from random picks and
 * a running number, then sent to a BenchWriter. Key lines come from KeyLine, which draws the value
 * from Value; the writers above it decide where sections start and what counts as an entry. Entry
 * is used for the counted item and Put for all other text, so the choice between them sets the
 * figure that a time per entry is divided by. The sorted writers use no random picks.
 */
#include "bench/RealisticFiles.h"

#include <string>

namespace {

const char *const kKeyWords[] = {"Timeout",     "retryCount",  "MaxConnections",
                                 "log_level",   "Endpoint",    "queueName",
                                 "UserName",    "password",    "Path",
                                 "BufferSize",  "enable_tls",  "CertificateFile",
                                 "Host",        "Port",        "pollInterval",
                                 "Description", "OWNER",       "mode",
                                 "Cache.Size",  "batch.limit", "ReplyTo",
                                 "Encoding",    "Locale",      "x",
                                 "ID",          "Key",         "connectionString",
                                 "MessageTTL",  "Prefetch",    "DeadLetterExchange"};

const char *const kSectionWords[] = {"Queue",        "Connection", "endpoint", "LOGGING",
                                     "Retry.Policy", "Method",     "mapping",  "Sec",
                                     "Consumer",     "publisher",  "Binding",  "TLS"};

const char *const kTextWords[] = {"order",   "the",       "queue",       "of",    "reply",
                                  "tracks",  "warehouse", "and",         "every", "change",
                                  "state",   "to",        "subscribers", "shop",  "front",
                                  "message", "is",        "sent",        "after", "retry"};

std::string Sentence(ShapeRandom &random, uint32_t minWords, uint32_t maxWords) {
    return random.Words(kTextWords, minWords, maxWords);
}

// The number keeps names apart when the same word is picked again, so a caller must not reuse one
// unless it means to repeat a section.
std::string RealisticSectionName(ShapeRandom &random, int64_t number) {
    return std::string(random.Pick(kSectionWords)) + "_" + std::to_string(number);
}

// Pads with zeros on the left: 42 at width 7 gives "0000042". Text order then equals number order
// up to 9,999,999; a longer number is not cut and would break that order.
std::string Number(int64_t value, int width) {
    char text[32];
    (void)snprintf(text, sizeof text, "%0*lld", width, static_cast<long long>(value));
    return text;
}

// One of eight kinds of value, from a single word to a sentence of up to 25 words. Only the path
// uses the number, which makes each path different.
std::string Value(ShapeRandom &random, int64_t number) {
    switch (random.Below(8)) {
    case 0:
        return std::to_string(random.Below(100000));
    case 1: {
        const char *const flags[] = {"true", "false", "yes", "no", "On", "OFF"};
        return random.Pick(flags);
    }
    case 2:
        return std::string("C:\\Program Files\\Zentrix\\") + random.Pick(kSectionWords) + "\\" +
               random.Pick(kTextWords) + "_" + std::to_string(number) + ".dat";
    case 3:
        return "amqp://broker-" + std::to_string(random.Below(20)) + ".example.net:5672/" +
               random.Pick(kTextWords);
    case 4:
        // The quotes are written to the file as part of the value.
        return "\"" + Sentence(random, 2, 6) + "\"";
    case 5:
        return Sentence(random, 5, 25);
    case 6:
        return std::to_string(random.Below(1000)) + "ms";
    default:
        return random.Pick(kTextWords);
    }
}

// About one line in 25 gets a comment line in front. Both come back as one string, so a caller
// that passes it to Entry counts the pair once.
std::string KeyLine(ShapeRandom &random, int64_t number) {
    std::string comment;
    if (random.Below(25) == 0) {
        comment = "; " + Sentence(random, 3, 12) + "\r\n";
    }
    // A third of the lines have no spaces around the equals sign, so a reader has to handle both
    // forms.
    return comment + random.Pick(kKeyWords) + "_" + std::to_string(number) +
           (random.Below(3) == 0 ? "=" : " = ") + Value(random, number) + "\r\n";
}

void WriteKeyLine(BenchWriter &out, ShapeRandom &random, int64_t number) {
    out.Entry(KeyLine(random, number));
}

} // namespace

// Leaves Service as the open section and counts no entry. A caller that interrupts another section
// must write that section's header again before adding more of its keys.
void WriteServiceSection(BenchWriter &out) {
    out.Put("; the service itself\r\n"
            "[Service]\r\n"
            "Name = OrderTracking\r\n"
            "Tags = ZentrixDebug\r\n"
            "Timeout = 30000\r\n\r\n");
}

// A web-service description as the host writes it: a few sections, comments, a multi-line key.
void WriteTypical(BenchWriter &out) {
    // Here Service comes first. The first two description parts end in a space, which keeps the
    // words apart when the parts are joined as they stand.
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
    ShapeRandom random(2);
    // Runs on through all eight sections, so the 48 generated keys end in 1 to 48 and no name
    // repeats. Only these 48 count as entries, not the fixed lines above.
    int64_t number = 0;
    for (const char *name : names) {
        out.Put(std::string("[") + name + "]\r\n");
        for (int key = 1; key <= 6; ++key) {
            WriteKeyLine(out, random, ++number);
        }
        out.Put("\r\n");
    }
}

void WriteRealistic(BenchWriter &out, uint64_t bytes) {
    ShapeRandom random(bytes);
    int64_t number = 0;
    bool service = false;
    for (int64_t section = 1; out.Bytes() < bytes; ++section) {
        // Tested between sections, so no section is split and no header has to be repeated after
        // Service.
        if (!service && out.Bytes() >= bytes / 2) {
            WriteServiceSection(out);
            service = true;
        }
        if (random.Below(4) == 0) {
            out.Put("; " + Sentence(random, 2, 8) + "\r\n");
        }
        out.Put("[" + RealisticSectionName(random, section) + "]\r\n");
        // The random count is drawn once, when the loop starts; drawing it in the condition would
        // change the spread of section lengths.
        for (uint32_t key = 1 + random.Below(40); key > 0; --key) {
            WriteKeyLine(out, random, ++number);
        }
        out.Put("\r\n");
    }
}

// The one big section is interrupted halfway by "Service" and then continued under its own
// header again, which a repeated header does.
void WriteRealisticKeys(BenchWriter &out, int64_t keys) {
    ShapeRandom random(static_cast<uint64_t>(keys) + 1);
    out.Put("; generated settings\r\n[Settings]\r\n");
    for (int64_t key = 1; key <= keys; ++key) {
        // With 10 keys this is true at key 6, after five keys; with one key, before that key. With
        // none the loop does not run and the file has no Service section.
        if (key == keys / 2 + 1) {
            out.Put("\r\n");
            WriteServiceSection(out);
            out.Put("[Settings]\r\n");
        }
        WriteKeyLine(out, random, key);
    }
}

void WriteRealisticSections(BenchWriter &out, int64_t sections) {
    ShapeRandom random(static_cast<uint64_t>(sections) + 2);
    int64_t number = 0;
    for (int64_t section = 1; section <= sections; ++section) {
        // Same midpoint as for the keys: with 7 sections, Service comes after the third. It falls
        // between two sections, so nothing has to be reopened.
        if (section == sections / 2 + 1) {
            WriteServiceSection(out);
        }
        if (random.Below(8) == 0) {
            out.Put("; " + Sentence(random, 2, 8) + "\r\n");
        }
        // Counted as the entry here; its key lines are not.
        out.Entry("[" + RealisticSectionName(random, section) + "]\r\n");
        for (uint32_t key = 1 + random.Below(2); key > 0; --key) {
            out.Put(KeyLine(random, ++number));
        }
        out.Put("\r\n");
    }
}

// All keys are in Service itself, with Tags last, so a reader going through the file in order
// passes every other key first. Tags also sorts behind the Key names, which keeps the whole
// section in name order.
void WriteSortedKeys(BenchWriter &out, int64_t keys) {
    out.Put("[Service]\r\n");
    for (int64_t key = 1; key <= keys; ++key) {
        out.Entry("Key" + Number(key, 7) + " = value " + Number(key, 7) + "\r\n");
    }
    out.Put("Tags = ZentrixDebug\r\n");
}

void WriteSortedSections(BenchWriter &out, int64_t sections) {
    for (int64_t section = 1; section <= sections; ++section) {
        // Header and key go out in one call, so each section counts as one entry.
        out.Entry("[Section" + Number(section, 7) + "]\r\nKey = value " + Number(section, 7) +
                  "\r\n");
    }
    // Service sorts behind every Section name, so putting it last keeps the name order.
    out.Put("\r\n[Service]\r\nTags = ZentrixDebug\r\n");
}
