/* Entry point and output without a C runtime. */
#include "console.h"

#define CONSUMER_STD_OUTPUT_HANDLE ((unsigned long)-11)

__declspec(dllimport) void *__stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(void *file, const void *data, unsigned long size,
                                              unsigned long *written, void *overlapped);
__declspec(dllimport) void __stdcall ExitProcess(unsigned int code);

static void Write(const char *text) {
    unsigned long size = 0;
    unsigned long written = 0;
    while (text[size] != '\0') {
        ++size;
    }
    WriteFile(GetStdHandle(CONSUMER_STD_OUTPUT_HANDLE), text, size, &written, 0);
}

static void WriteInt(int value) {
    /* A 32-bit int needs at most ten digits, a sign and the NUL. */
    char digits[16];
    int n = sizeof digits - 1;
    /* Negating as unsigned stays defined for the smallest int, whose magnitude 2147483648 does not
       fit an int. */
    unsigned int magnitude = value < 0 ? 0u - (unsigned int)value : (unsigned int)value;
    digits[n] = '\0';
    /* Digits are filled in from the back: 42 puts '2' at index 14 and '4' at 13. The body runs
       once even for 0, which prints "0". */
    do {
        digits[--n] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) {
        digits[--n] = '-';
    }
    Write(digits + n);
}

void ConsumerSay(const char *text) {
    Write(text);
    Write("\n");
}

int ConsumerExpect(const char *what, int got, int expected) {
    Write(got == expected ? "ok   " : "FAIL ");
    Write(what);
    Write(" = ");
    WriteInt(got);
    if (got != expected) {
        Write(", expected ");
        WriteInt(expected);
    }
    Write("\n");
    return got == expected ? 0 : 1;
}

/* The default entry point of a console program for GNU ld and lld-link. */
void __cdecl mainCRTStartup(void) {
    /* No C runtime turns a return value into an exit status, so the process is ended here, with 1
       for any number of failures. */
    ExitProcess(ConsumerRun() == 0 ? 0 : 1);
}
