// Run-time loading of a shared library and lookup of its exports.
#pragma once

#include <string>

void* OpenLibrary(const std::string& path);
void* LibrarySymbol(void* library, const char* name);
bool CloseLibrary(void* library);
