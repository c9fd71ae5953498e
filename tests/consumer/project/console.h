/* The few kernel32 calls the consumer programs make, declared here: the
 * MSVC-style build has no Windows SDK and no C runtime, so both builds use
 * the same freestanding code with its own entry point. */
#ifndef CONSUMER_CONSOLE_H
#define CONSUMER_CONSOLE_H

typedef void (*ConsumerProc)(void);

__declspec(dllimport) void *__stdcall LoadLibraryA(const char *name);
__declspec(dllimport) ConsumerProc __stdcall GetProcAddress(void *module, const char *name);
__declspec(dllimport) int __stdcall FreeLibrary(void *module);

/* Writes one line to standard output. */
void ConsumerSay(const char *text);

/* Prints "ok" or "FAIL" for what = got, and returns 0 or 1 failures. */
int ConsumerExpect(const char *what, int got, int expected);

/* The program's checks; the number of failures becomes the exit code. */
int ConsumerRun(void);

#endif /* CONSUMER_CONSOLE_H */
