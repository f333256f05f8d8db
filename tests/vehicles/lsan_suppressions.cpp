// LeakSanitizer takes suppressions from the program itself, once per test
// program. Only third-party libraries belong here: SDL's video start-up (the
// vehicles' screen tests) connects to the session bus, and libdbus keeps a
// buffer of that connection until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
