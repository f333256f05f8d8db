/*
 * Maps program file names, written with backslashes in code page 1251, onto real UTF-8 paths on
 * disk. ResolvePath splits the name into components and walks them from the root or the working
 * folder. It tries each component exactly first, then by a case-blind scan of the folder. Once one
 * fails to match, the rest are appended converted but unmatched. The other public functions
 * resolve names through ResolvePath before calling the system, except IsNameInsideFolder, which
 * only inspects the text, and ExecutableFolder.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp1251.h"

namespace {

// Either separator splits. Empty pieces from doubled or trailing separators and "." pieces are
// dropped, so Data\\loc\.\x gives Data, loc, x.
std::vector<std::string> SplitComponents(std::string_view name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!current.empty() && current != ".") parts.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && current != ".") parts.push_back(current);
    return parts;
}

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of the folder whose name equals the component without regard to
// case, as a UTF-8 name; empty when there is none.
std::string MatchInFolder(const std::string& folder, const std::string& component) {
    // An empty folder means the working folder. The first entry whose code-page-1251 form matches
    // wins, so with two entries differing only in case the order readdir gives decides.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        std::string candidate = entry->d_name;
        if (Cp1251EqualNoCase(Utf8ToCp1251(candidate), component)) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

std::string Join(const std::string& folder, const std::string& part) {
    if (folder.empty()) return part;
    if (folder == "/") return "/" + part;
    return folder + "/" + part;
}

}  // namespace

std::string ResolvePath(std::string_view name) {
    bool absolute = !name.empty() && (name.front() == '/' || name.front() == '\\');
    std::string path = absolute ? "/" : "";
    bool matching = true;
    for (const std::string& component : SplitComponents(name)) {
        std::string utf8 = Cp1251ToUtf8(component);
        // ".." is appended as text without a lookup, and matching carries on for the components
        // after it.
        if (component == "..") {
            path = Join(path, "..");
            continue;
        }
        if (matching) {
            std::string exact = Join(path, utf8);
            if (Exists(exact)) {
                path = exact;
                continue;
            }
            std::string other = MatchInFolder(path, component);
            if (!other.empty()) {
                path = Join(path, other);
                continue;
            }
            // Nothing below a missing component can exist, so no further folder is scanned.
            matching = false;
        }
        path = Join(path, utf8);
    }
    return path;
}

std::FILE* OpenFile(std::string_view name, const char* mode) {
    if (name.empty()) return nullptr;
    std::string path = ResolvePath(name);
    struct stat info {};
    // fopen can open a folder for reading on Linux, so folders are refused here.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
    return std::fopen(path.c_str(), mode);
}

bool FileExists(std::string_view name) {
    if (name.empty()) return false;
    struct stat info {};
    return ::stat(ResolvePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(std::string_view name) {
    struct stat info {};
    std::string path = name.empty() ? "." : ResolvePath(name);
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(std::string_view name) {
    std::string path = ResolvePath(name);
    // Each prefix ending before a '/' is created, then the whole path. Starting at 1 skips the
    // empty prefix of an absolute path, and "a/b" makes "a" and then "a/b".
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            std::string prefix = path.substr(0, i);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    // Checked by name again, since EEXIST also comes back when a file stands where a folder was
    // wanted.
    return FolderExists(name);
}

std::vector<std::string> ListFiles(std::string_view folder) {
    std::vector<std::string> names;
    std::string path = folder.empty() ? "." : ResolvePath(folder);
    DIR* dir = ::opendir(path.c_str());
    if (!dir) return names;
    while (dirent* entry = ::readdir(dir)) {
        std::string full = Join(path, entry->d_name);
        struct stat info {};
        // stat follows links, so a link to a regular file is listed; the name is handed back in
        // code page 1251.
        if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(Utf8ToCp1251(entry->d_name));
    }
    ::closedir(dir);
    // Bytes are widened as unsigned so letters above 127 lower-case and compare by their code-page
    // position.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return Cp1251ToLower(static_cast<unsigned char>(x)) < Cp1251ToLower(static_cast<unsigned char>(y));
        });
    });
    return names;
}

bool ReadTextLines(std::string_view name, std::vector<std::string>& lines) {
    std::FILE* file = OpenFile(name, "rb");
    if (!file) return false;
    lines.clear();
    std::string line;
    bool pending = false;
    int c;
    // pending marks bytes read since the last LF, so a last line without LF is kept while a file
    // ending in LF adds no empty line.
    while ((c = std::fgetc(file)) != EOF) {
        pending = true;
        if (c == '\n') {
            // Only a CR just before the LF is dropped; a CR elsewhere stays in the line.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            pending = false;
        } else {
            line += static_cast<char>(c);
        }
    }
    if (pending) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    std::fclose(file);
    return true;
}

bool IsNameInsideFolder(std::string_view name) {
    // Any ':' is refused, which covers drive names such as "C:".
    if (name.empty() || name.front() == '\\' || name.front() == '/') return false;
    if (name.find(':') != std::string_view::npos) return false;
    std::size_t start = 0;
    // start runs past the end by one, so the empty piece after a trailing separator is visited
    // too; "a/../b" stops at its ".." piece.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string ExecutableFolder() {
    char buffer[4096];
    ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    // When the link cannot be read, the working folder "." is returned.
    if (length <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(length));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}
