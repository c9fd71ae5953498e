#pragma once

#include <ostream>
#include <string>
#include <vector>

// [Service] files in which a joined key "Tags" (from "Tags Line1", ...) meets another key that
// compares equal to it. The two are merged as a repeated key line is: the value from the later
// line wins, whatever else the section holds.
struct JoinedTagsFile {
    const char *name;
    const char *lines; // the lines of [Service]
    const char *tags;  // the value of Tags afterwards
};

inline const JoinedTagsFile kJoinedTagsFiles[] = {
    {"JoinedAfterPlain", "Tags=Production\nTags Line1=ZentrixDebug\n", "ZentrixDebug"},
    {"JoinedBeforePlain", "Tags Line1=ZentrixDebug\nTags=Production\n", "Production"},
    {"TwoPartsAfterPlain", "Tags=Production\nTags Line1=Zentrix\nTags Line2=Debug\n",
     "ZentrixDebug"},
    {"TwoPartsBeforePlain", "Tags Line1=Zentrix\nTags Line2=Debug\nTags=Production\n",
     "Production"},
    {"JoinedInOtherCase", "Tags=Production\nTAGS Line1=ZentrixDebug\n", "ZentrixDebug"},
    {"TwoJoinedKeysAlike", "Tags Line1=Production\nTags  Line1=ZentrixDebug\n", "ZentrixDebug"},
    {"PlainRepeatedAfterJoined", "Tags=Production\nTags Line1=ZentrixDebug\nTags=Production\n",
     "Production"},
};

// The unrelated keys that may stand in the section: none, one before the lines, one after them.
struct UnrelatedKey {
    const char *name;
    const char *before;
    const char *after;
};

inline const UnrelatedKey kUnrelatedKeys[] = {
    {"Alone", "", ""},
    {"ZoneBefore", "Zone=eu\n", ""},
    {"ZoneAfter", "", "Zone=eu\n"},
    {"KeysAround", "A=1\nZone=eu\n", "Zz=2\nB=3\n"},
};

inline std::string JoinedTagsText(const JoinedTagsFile &file, const UnrelatedKey &unrelated) {
    return std::string("[Service]\n") + unrelated.before + file.lines + unrelated.after;
}

// Every file with every set of unrelated keys, named "File_Unrelated".
struct JoinedTagsCase {
    std::string name;
    std::string text;
    std::string tags;
};

inline void PrintTo(const JoinedTagsCase &c, std::ostream *out) {
    *out << c.name;
}

inline std::vector<JoinedTagsCase> JoinedTagsCases() {
    std::vector<JoinedTagsCase> cases;
    for (const JoinedTagsFile &file : kJoinedTagsFiles) {
        for (const UnrelatedKey &unrelated : kUnrelatedKeys) {
            cases.push_back({std::string(file.name) + "_" + unrelated.name,
                             JoinedTagsText(file, unrelated), file.tags});
        }
    }
    return cases;
}
