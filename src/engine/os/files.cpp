/*
 * Writes whole files by way of a temporary sibling and reads them back. ReplaceFile runs its steps
 * in a fixed order, asks the test hook before each named step and turns a failed result into a
 * FileError, with one catch block to clean up. TryReplaceFile wraps it for callers that want a
 * bool. ReadFile calls stat first, so that a file that is absent and a file that cannot be read
 * stay apart.
 */
#include "engine/os/files.h"

#include "engine/base/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace fv {
namespace {

std::function<bool(FileStep, const std::string&)>& Faults() {
    static std::function<bool(FileStep, const std::string&)> fail;
    return fail;
}

// "saves/a.json" gives "saves", a bare "a.json" gives ".", and "/a.json" gives "/", since cutting
// at the slash would leave an empty name.
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

[[noreturn]] void Fail(FileStep step, const std::string& path, int error) {
    throw FileError(fmt::format("cannot save {} ({} failed: {})", path, FileStepName(step), std::strerror(error)));
}

/// Asked before each step runs: the injection point of the tests.
void Before(FileStep step, const std::string& path) {
    // An empty function tests as false, so nothing is asked while no fault is set. The hook sees
    // the final path, not the ".new" one, and its failure is reported as EIO.
    if (Faults() && Faults()(step, path)) Fail(step, path, EIO);
}

void Check(FileStep step, const std::string& path, bool ok, int error) {
    if (!ok) Fail(step, path, error);
}

}  // namespace

const char* FileStepName(FileStep step) {
    switch (step) {
        case FileStep::Open: return "open";
        case FileStep::Write: return "write";
        case FileStep::Flush: return "flush";
        case FileStep::Sync: return "sync";
        case FileStep::Rename: return "rename";
    }
    return "?";
}

void ReplaceFile(const std::string& path, std::string_view contents, unsigned mode) {
    std::string temporary = path + ".new";
    FILE* file = nullptr;
    try {
        Before(FileStep::Open, path);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        Check(FileStep::Open, path, fd >= 0, errno);
        ::fchmod(fd, mode);  // a leftover temporary file keeps its old mode through O_CREAT
        file = ::fdopen(fd, "wb");
        // fdopen leaves the descriptor open when it fails, and the catch block knows only `file`,
        // so it is closed here.
        if (!file) ::close(fd);
        Check(FileStep::Open, path, file != nullptr, errno);
        Before(FileStep::Write, path);
        errno = 0;
        // An empty view may hold a null pointer, so fwrite is not called for it.
        size_t written = contents.empty() ? 0 : std::fwrite(contents.data(), 1, contents.size(), file);
        // errno was zeroed above because a short write need not set it; a full disk is then the
        // reported reason.
        Check(FileStep::Write, path, written == contents.size(), errno ? errno : ENOSPC);
        Before(FileStep::Flush, path);
        Check(FileStep::Flush, path, std::fflush(file) == 0, errno);
        Before(FileStep::Sync, path);
        // fflush only hands the bytes to the kernel. Both must come before the rename, or after a
        // crash the new name could stand for contents that never reached the disk.
        Check(FileStep::Sync, path, ::fsync(::fileno(file)) == 0, errno);
        int closed = std::fclose(file);
        // fclose ends the stream even when it fails, so the pointer is cleared before the check
        // and the catch block cannot close it twice.
        file = nullptr;
        Check(FileStep::Sync, path, closed == 0, errno);
        Before(FileStep::Rename, path);
        Check(FileStep::Rename, path, ::rename(temporary.c_str(), path.c_str()) == 0, errno);
    } catch (...) {
        if (file) std::fclose(file);
        ::unlink(temporary.c_str());
        throw;
    }
    // Make the rename itself durable; a failure here still leaves a whole file, so it is not an error.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool TryReplaceFile(const std::string& path, std::string_view contents, std::string_view tag, unsigned mode) {
    try {
        ReplaceFile(path, contents, mode);
        return true;
    } catch (const FileError& e) {
        log::Warn("[{}] {}", tag, e.what());
        return false;
    }
}

std::optional<std::string> ReadFile(const std::string& path) {
    struct stat info{};
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that a parent in the path is a plain file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throw FileError(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
    }
    if (S_ISDIR(info.st_mode)) throw FileError(fmt::format("cannot read {}: it is a folder", path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
    std::ostringstream out;
    // An empty file inserts nothing and sets only the failbit of `out`, so the result is an empty
    // string, not nullopt.
    out << in.rdbuf();
    if (in.bad()) throw FileError(fmt::format("cannot read {}", path));
    return std::move(out).str();
}

bool FileExists(const std::string& path) {
    struct stat info{};
    return ::stat(path.c_str(), &info) == 0;
}

void FileFaults::Set(std::function<bool(FileStep, const std::string&)> fail) {
    Faults() = std::move(fail);
}
void FileFaults::Clear() {
    Faults() = nullptr;
}

}  // namespace fv
