#pragma once
// Every save on disk goes through ReplaceFile: the new contents are written to a temporary file beside
// the old one, flushed, synced and renamed over it, so a crash or a full disk at any moment leaves
// either the old file or the new one, never a mix. Tests make any step fail through FileFaults.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fv {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FileStep { Open, Write, Flush, Sync, Rename };
const char* FileStepName(FileStep step);

/// Replaces `path` whole with `contents`; the file gets `mode` (owner-only by default). Throws
/// FileError naming the file and the step that failed; the old file is then untouched and no
/// temporary file is left behind.
void ReplaceFile(const std::string& path, std::string_view contents, unsigned mode = 0600);
/// The same, logging a failure under `tag` instead of throwing; false when it failed.
bool TryReplaceFile(const std::string& path, std::string_view contents, std::string_view tag, unsigned mode = 0600);

/// The whole file; nullopt when it does not exist. Throws FileError when it exists but cannot be read.
std::optional<std::string> ReadFile(const std::string& path);
bool FileExists(const std::string& path);

/// The injection point of the tests: while set, `fail` is asked before each step of ReplaceFile and
/// that step fails when it answers true.
struct FileFaults {
    static void Set(std::function<bool(FileStep step, const std::string& path)> fail);
    static void Clear();
};

}  // namespace fv
