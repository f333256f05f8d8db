// A library that is not an engine: it lacks the version procedure.
extern "C" __attribute__((visibility("default"))) int SomethingElse() {
    return 0;
}
