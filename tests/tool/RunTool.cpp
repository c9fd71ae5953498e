/*
 * Runs a program to its end and hands back its exit status and everything it wrote, going through
 * two files in the caller's folder rather than pipes. RunProgram passes to RunWith, whose Spawn
 * overload starts the child with its output redirected and waits for it; only then does ReadWhole
 * load the files. Separately, BytesOf turns decoded JSON text back into bytes, so output can be
 * compared with what a file held.
 */
#include "tests/tool/RunTool.h"

#include <algorithm>
#include <fstream>

#ifdef _WIN32
#include "tests/common/ChildProcess.h"

#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

std::string ReadWhole(const std::string &path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The stream opens at its end, so tellg gives the size; a file that did not open gives -1,
    // which max turns into an empty result.
    std::string bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

#ifdef _WIN32

HANDLE Inheritable(const std::string &path) {
    // TRUE makes the handle inheritable, which the child needs to write through it. CREATE_ALWAYS
    // below empties what an earlier run left.
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

int Spawn(const std::string &program, const std::vector<std::wstring> &args,
          const std::string &outPath, const std::string &errPath) {
    std::wstring line = L"\"" + WideOf(ProgramFolder() + program) + L"\"";
    for (const std::wstring &arg : args) {
        line += L" \"" + arg + L"\"";
    }
    HANDLE out = Inheritable(outPath);
    HANDLE err = Inheritable(errPath);
    const ChildExit exit = RunChild(line, out, err);
    CloseHandle(out);
    CloseHandle(err);
    return exit.started ? static_cast<int>(exit.code) : -1;
}

int Spawn(const std::string &program, const std::vector<std::string> &args,
          const std::string &outPath, const std::string &errPath) {
    // Widens each argument so that both overloads share one way of starting the child.
    std::vector<std::wstring> wide;
    for (const std::string &arg : args) {
        wide.push_back(WideOf(arg));
    }
    return Spawn(program, wide, outPath, errPath);
}

#else

int Spawn(const std::string &program, const std::vector<std::string> &args,
          const std::string &outPath, const std::string &errPath) {
    // argv only borrows the strings' storage; program and args outlive the call, and execv needs
    // the closing null pointer.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &arg : args) {
        argv.push_back(const_cast<char *>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the caller sees status 127, not -1.
        _exit(127);
    }
    int status = 0;
    // A child ended by a signal has no exit status, so it also gives -1.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

#endif

} // namespace

namespace {

// The type of Args picks the Spawn overload. The file names are fixed, so runs sharing a folder
// must not overlap.
template <class Args>
ProgramRun RunWith(const std::string &program, const Args &args, const std::string &folder) {
    const std::string outPath = folder + "/run.out";
    const std::string errPath = folder + "/run.err";
    ProgramRun run;
    run.exitStatus = Spawn(program, args, outPath, errPath);
    run.out = ReadWhole(outPath);
    run.err = ReadWhole(errPath);
    return run;
}

} // namespace

ProgramRun RunProgram(const std::string &program, const std::vector<std::string> &args,
                      const std::string &folder) {
    return RunWith(program, args, folder);
}

#ifdef _WIN32
std::wstring WideOf(const std::string &ansi) {
    // One unit per byte is room enough; the count returned then trims the string, as when two
    // bytes make one character.
    std::wstring wide(ansi.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, ansi.data(),
                                                        static_cast<int>(ansi.size()), &wide[0],
                                                        static_cast<int>(wide.size()))));
    return wide;
}

ProgramRun RunProgram(const std::string &program, const std::vector<std::wstring> &args,
                      const std::string &folder) {
    return RunWith(program, args, folder);
}
#endif

bool BytesOf(const std::u16string &text, std::string &bytes) {
    bytes.clear();
    if (text.find(u'\uFFFD') != std::u16string::npos) {
        return false; // what did not decode is in the bytes member, not here
    }
#ifdef _WIN32
    const std::wstring wide(text.begin(), text.end());
    BOOL defaulted = FALSE;
    // The first call only measures, the second fills. Without WC_NO_BEST_FIT_CHARS a similar
    // character could stand in without setting defaulted.
    const int n =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(),
                            static_cast<int>(wide.size()), nullptr, 0, nullptr, &defaulted);
    bytes.assign(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                        &bytes[0], n, nullptr, &defaulted);
    return defaulted == FALSE;
#else
    for (size_t k = 0; k < text.size(); ++k) {
        uint32_t c = text[k];
        if (c >= 0xD800 && c <= 0xDBFF && k + 1 < text.size()) {
            // Joins a surrogate pair and steps past its second half: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++k] - 0xDC00);
        }
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // For example, 0x20AC becomes E2 82 AC.
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
#endif
}
