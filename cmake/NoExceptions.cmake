# Code that the DLL links is compiled without exceptions: a throw, a try or a catch in it is a
# compile error at its own line, and no unwinding runtime is linked into the host's process.
function(qz_without_exceptions target)
    target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()
