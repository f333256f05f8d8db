/*
 * Thin wrappers over dlopen, dlsym and dlclose; a null library gives null or false without a
 * system call.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>

void* OpenLibrary(const std::string& path) {
    return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* LibrarySymbol(void* library, const char* name) {
    return library ? ::dlsym(library, name) : nullptr;
}

bool CloseLibrary(void* library) {
    return library && ::dlclose(library) == 0;
}
