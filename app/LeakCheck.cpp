// What the leak checker of a sanitized build is not to report: system libraries' own, never
// ours. libdbus keeps what a connection made until the process ends (SDL opens one for the
// screen saver and input methods), so a clean windowed exit would fail the check on it. The GL
// libraries and the software GL driver that SDL unloads at exit would leave what they keep
// without a library to name; a sanitized build keeps them loaded, so it stays theirs and
// reachable.
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {
[[maybe_unused]] const bool kept = [] {
    for (const char* lib : {"libdbus-1.so.3", "libGLX_mesa.so.0", "libGL.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
    return true;
}();
}  // namespace
#endif
