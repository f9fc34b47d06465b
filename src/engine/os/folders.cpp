/*
 * Settles the two folders that the rest of the program builds its paths from, each kept in a
 * function-local static. The data folder must be chosen before Path or File is called, and it is
 * recorded only once it has been created and a probe file written. The data root needs no such
 * call: the first use works it out from the executable's location and keeps it, unless Use has
 * already named one.
 */
#include "engine/os/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fv {
namespace {

struct Chosen {
    std::optional<std::string> path;
    bool overridden = false;
};
Chosen& Folder() {
    static Chosen chosen;
    return chosen;
}
std::optional<std::string>& Root() {
    static std::optional<std::string> root;
    return root;
}

// "/data//" becomes "/data"; the size test keeps "/" itself from shrinking to nothing.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::array<char, 4096> here{};
    // With no usable working directory the path stays relative.
    if (!::getcwd(here.data(), here.size())) return path;
    return std::string(here.data()) + "/" + path;
}

bool IsFolder(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool MakeFolders(const std::string& path) {
    if (path.empty()) return false;
    if (IsFolder(path)) return true;
    auto slash = path.find_last_of('/');
    // Parents come first: "/a/b" makes "/a", then itself. The recursion ends at a folder that
    // exists, at a name with no slash, or just below the root, where slash is 0.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
    // EEXIST is accepted when the name is a folder, as when another process made it in between or
    // the path ends in a slash. Otherwise errno is left for Choose to report.
    return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(path));
}

std::string DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME decides.
    if (xdg && xdg[0] == '/') return WithoutTrailingSlash(xdg) + "/frontveil";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return WithoutTrailingSlash(home) + "/.local/share/frontveil";
    return Absolute(".frontveil");
}

void DataFolder::Choose(std::optional<std::string> overridePath) {
    bool overridden = overridePath.has_value();
    // An empty override is an error, since Absolute would otherwise turn it into the working
    // directory.
    if (overridden && overridePath->empty()) throw FolderError("the data folder given with --data-dir is empty");
    std::string path = WithoutTrailingSlash(Absolute(overridden ? *overridePath : Default()));
    if (!MakeFolders(path)) {
        throw FolderError("cannot create the data folder " + path + ": " + std::strerror(errno));
    }
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        throw FolderError("cannot write to the data folder " + path + ": " + std::strerror(errno));
    }
    // access() trusts the mode bits; a read-only mount or a full disk only shows on a real write.
    std::string probe = path + "/.write-test";
    FILE* file = std::fopen(probe.c_str(), "w");
    bool ok = file && std::fputs("ok", file) >= 0;
    int error = errno;
    // Buffered text may reach the disk only at fclose, so its result counts as much as that of
    // fputs.
    if (file) ok = std::fclose(file) == 0 && ok;
    ::unlink(probe.c_str());
    if (!ok) throw FolderError("cannot write to the data folder " + path + ": " + std::strerror(error));
    // Reached only after the checks pass, so a failed Choose leaves an earlier choice in force.
    Folder() = {path, overridden};
}

bool DataFolder::Chosen() {
    return Folder().path.has_value();
}

const std::string& DataFolder::Path() {
    const auto& path = Folder().path;
    if (!path) throw FolderError("no data folder has been chosen");
    return *path;
}

bool DataFolder::Overridden() {
    return Folder().overridden;
}

std::string DataFolder::File(std::string_view name) {
    return Path() + "/" + std::string(name);
}

void DataFolder::Forget() {
    Folder() = {};
}

std::string ProgramFolder() {
    std::array<char, 4096> buffer{};
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return Absolute(".");
    std::string exe(buffer.data(), static_cast<size_t>(n));
    return exe.substr(0, exe.find_last_of('/'));
}

const std::string& DataRoot::Path() {
    auto& root = Root();
    if (!root) {
        std::string bin = ProgramFolder();
        // With the program at /opt/game/bin/frontveil, bin is /opt/game/bin and the candidate
        // /opt/game/share/frontveil.
        std::string candidate = bin.substr(0, bin.find_last_of('/')) + "/share/frontveil";
        if (!IsFolder(candidate)) throw FolderError("cannot find the game's data: " + candidate + " is missing");
        // Stored only when found, so a call after a failure searches again.
        root = candidate;
    }
    return *root;
}

std::string DataRoot::File(std::string_view name) {
    return Path() + "/" + std::string(name);
}

void DataRoot::Use(std::string path) {
    // The path is not checked here, and Path returns it without looking for the folder.
    Root() = WithoutTrailingSlash(std::move(path));
}

}  // namespace fv
