// The DLL's code catches nothing, and its exports use only the forms that report failure by
// result, so a C++ exception raised inside it could only end in std::terminate. These stand-ins
// end the process at the throw instead, which keeps the runtime's exception machinery out of
// the DLL: its per-thread state (a TLS index and the thread library's handles) and its
// emergency pool are created at load and never released at unload, so a host that loads and
// frees the DLL again and again would run out of TLS indexes.
#include <cstddef>
#include <cstdlib>

extern "C" {

[[noreturn]] void *__cxa_allocate_exception(size_t) noexcept {
    std::abort();
}

[[noreturn]] void __cxa_free_exception(void *) noexcept {
    std::abort();
}

[[noreturn]] void __cxa_throw(void *, void *, void (*)(void *)) {
    std::abort();
}

[[noreturn]] void _Unwind_Resume(void *) {
    std::abort();
}

[[noreturn]] int __gxx_personality_v0(int, int, unsigned long long, void *, void *) {
    std::abort();
}

} // extern "C"
