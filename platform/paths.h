// Every file the program opens goes through this resolver. The program names
// files the Windows way ("Data\loc\x.vkx", "routes\" + RoutePath) in code page
// 1251; on disk they are UTF-8 names whose case may differ. The resolver turns
// "\" into "/", collapses double separators, matches each component without
// regard to case against what is on disk, relative to the working folder, and
// gives back the UTF-8 path to hand to the operating system.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 path of an existing file or folder matching the name, or, when
// nothing matches, the name converted as it stands (so a new file is created
// under the name given, in the folders that do exist).
std::string ResolvePath(std::string_view name);

// Opens a file by program name. Mode as for fopen; nullptr when it fails.
std::FILE* OpenFile(std::string_view name, const char* mode);

bool FileExists(std::string_view name);
bool FolderExists(std::string_view name);

// Creates the folder (and its parents) when missing; true when it exists after.
bool MakeFolder(std::string_view name);

// Names of the regular files of a folder, in code page 1251, sorted by name
// without regard to case. Empty when the folder does not exist.
std::vector<std::string> ListFiles(std::string_view folder);

// Reads a whole text file as lines of code-page-1251 bytes, a trailing CR
// dropped from each. False when the file cannot be opened.
bool ReadTextLines(std::string_view name, std::vector<std::string>& lines);

// True for a relative name that stays inside the folder it is joined to: not
// empty, not starting at the root or a drive, no ".." component. Names read
// from scenario and saved-game files are checked with it before use.
bool IsNameInsideFolder(std::string_view name);

// The folder that holds the running executable (UTF-8, no trailing "/").
std::string ExecutableFolder();
