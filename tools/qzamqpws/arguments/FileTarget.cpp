#include "tools/qzamqpws/arguments/FileTarget.h"

#include "tools/qzamqpws/text/JsonText.h"

#ifdef _WIN32
#include "tools/qzamqpws/arguments/FileArguments.h"
#endif

namespace qz::tool {

#ifdef _WIN32

std::vector<FileTarget> ReaderFiles(const Argument &operand) {
    return ExpandFileArguments({&operand}, false, kReaderCannotOpen);
}

#else

// Off Windows the narrow functions take any bytes: the argument is the path, and the shell
// has expanded its wildcards.
FileTarget TypedFile(const Argument &operand, const char *) {
    FileTarget target;
    target.path = operand.text;
    return target;
}

std::vector<FileTarget> ReaderFiles(const Argument &operand) {
    return {TypedFile(operand, kReaderCannotOpen)};
}

#endif

bool SaidWhyUnread(const FileTarget &file) {
    if (file.problem == nullptr) {
        return false;
    }
    std::fprintf(stderr, "qzamqpws: %s: %s\n", file.path.c_str(), file.problem);
    return true;
}

void WriteJsonPath(FILE *out, const FileTarget &target) {
    WriteJsonMember(out, "path", target.null ? nullptr : target.path.c_str());
#ifdef _WIN32
    if (!target.longPath.empty()) {
        std::fputs(",\"longPath\":\"", out);
        WriteJsonWide(out, target.longPath.data(), target.longPath.size());
        std::fputc('"', out);
    }
#endif
}

} // namespace qz::tool
