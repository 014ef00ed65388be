// What the leak checker of a sanitized build is not to report: system libraries' own, never
// ours. libdbus keeps what a connection made until the process ends (SDL opens one for the
// screen saver and input methods), so a clean windowed exit would fail the check on it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
