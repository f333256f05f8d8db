// Loading the engine library at start-up and binding its procedures into the
// table of state/quenbrix_header.h; unloading it at the end.
#pragma once

#include <string>

#include "state/quenbrix_header.h"

// File name of the engine library chosen at start-up.
inline std::string EngineLibraryName;
// The loaded engine library; nullptr when none.
inline void* EngineLibraryHandle = nullptr;

// Loads the named library (a name beside the executable, or a path) and binds
// its procedures. Shows its own message box and returns false on failure.
bool LoadEngine(const std::string& fileName);
void BindEngineProcedures();
void BindEngineProceduresV2();
// With terminate, ends the process at once (status 0) without clean-up;
// otherwise unloads the library.
void FreeEngine(bool terminate);
// Points the GL entries of the table at the real OpenGL/GLU calls.
void BindDirectGlProcedures();
// Clears every entry of the table.
void ClearEngineProcedures();
