/*
 * Finds, loads and checks the engine library, then fills the procedure table from its exports.
 * LoadEngine stats the path, opens the library, calls its DLL_ver export and refuses a version
 * below 2. Each failure is reported through ShowErrorBox. Only after that are the entries bound
 * from EngineLibraryHandle, so Bind must run once the handle is set.
 */
#include "program/engine_binding.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/dynlib.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace {

const char* const EngineCaption = "Quenbrix header";

// A bare name is looked for beside the executable; a path is taken as it is.
std::string EngineLibraryPath(const std::string& fileName) {
    // Any '/' makes the name a path, taken relative to the working folder or from the root.
    if (fileName.find('/') != std::string::npos) return fileName;
    return ExecutableFolder() + "/" + fileName;
}

template <typename Pointer>
void Bind(Pointer& entry, const char* name) {
    // LibrarySymbol gives nullptr for a null handle, so the entry is cleared then.
    entry = reinterpret_cast<Pointer>(LibrarySymbol(EngineLibraryHandle, name));
}

}  // namespace

void BindEngineProcedures() {
    // Every name is looked up and stored, found or not; a missing export fails
    // only if it is ever called.
#define QB_BIND(ret, name, params, args) Bind(qb::name, #name);
    QB_PROCS(QB_BIND)
#undef QB_BIND
}

void BindEngineProceduresV2() {
    // The interface-2 additions the program calls.
    Bind(qb::CullFace, "CullFace");
}

bool LoadEngine(const std::string& fileName) {
    std::string path = EngineLibraryPath(fileName);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        ShowErrorBox(EngineCaption, "Quenbrix DLL (" + fileName + ") not found!");
        return false;
    }
    EngineLibraryHandle = OpenLibrary(path);
    if (!EngineLibraryHandle) {
        ShowErrorBox(EngineCaption, "Couldn't load Quenbrix DLL for unknown reason!");
        return false;
    }
    auto version = reinterpret_cast<uint8_t (*)()>(LibrarySymbol(EngineLibraryHandle, "DLL_ver"));
    if (!version) {
        ShowErrorBox(EngineCaption, "Corrupted Quenbrix DLL!");
        return false;
    }
    if (version() < 2) {
        ShowErrorBox(EngineCaption,
                     "Application was compiled for Quenbrix version 1.1!\rPlease, upgrade your Quenbrix DLL.");
        return false;
    }
    if (version() >= 1) BindEngineProcedures();
    if (version() >= 2) BindEngineProceduresV2();
    return true;
}

void FreeEngine(bool terminate) {
    // _Exit skips atexit handlers and static destructors and does not flush stdio buffers.
    if (terminate) std::_Exit(0);
    if (!CloseLibrary(EngineLibraryHandle)) {
        // The handle is dropped even when the close failed.
        EngineLibraryHandle = nullptr;
        ShowErrorBox(EngineCaption, "Couldn't free Quenbrix DLL!");
        return;
    }
    EngineLibraryHandle = nullptr;
}

void ClearEngineProcedures() {
#define QB_CLEAR(ret, name, params, args) qb::name = nullptr;
    // The GL entries are cleared too, though BindDirectGlProcedures, not the library, fills them.
    QB_PROCS(QB_CLEAR)
    QB_GL_PROCS(QB_CLEAR)
#undef QB_CLEAR
}
