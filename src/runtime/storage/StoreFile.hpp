#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace rt {

/// The file that holds one store: `<folder>/<safe name>.json`.
///
/// The safe name keeps letters, digits, '_' and '-' and writes every other byte as %XX, so no name or
/// path can reach outside the folder ("../x" becomes "%2E%2E%2Fx"); a path other than "/" is added after
/// an '@'. Very long names are cut and end in a hash, within the file-name limit.
class StoreFile {
  public:
    StoreFile(std::filesystem::path folder, const std::string& name, const std::string& path);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }
    /// A new temporary name beside `target` for one write: "<target>.tmp-<process id>-<serial>".
    [[nodiscard]] static std::filesystem::path tempFile(const std::filesystem::path& target);
    /// Whether `candidate` is a temporary file of this store (of any process, or of earlier versions).
    [[nodiscard]] bool isTempOf(const std::filesystem::path& candidate) const;
    /// Deletes the temporary files that writes of this store left behind (a run killed mid-write).
    /// Only safe while no other process writes the store: the caller holds the folder's lock.
    std::size_t removeStaleTemps() const;

    /// A store holds a few hundred bytes; a file far beyond that is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    /// Deepest nesting of arrays and objects read back (records are a few levels deep).
    static constexpr std::size_t kMaxDepth = 64;
    /// What follows the file's name in the name of a temporary file.
    static constexpr const char* kTempMark = ".tmp-";

    /// The stored tree. Missing file: an empty object. A file that cannot be read or parsed, is larger
    /// than kMaxFileBytes or nests deeper than kMaxDepth, or a folder in the file's place, is renamed
    /// aside ("<file>.corrupt", then "-2", "-3"...), one line saying which is logged and an empty object
    /// comes back.
    [[nodiscard]] nlohmann::json read() const;

    /// Writes atomically: a temporary file of this write's own in the folder, fsync, rename over the old
    /// file, fsync of the folder. A tree whose text would pass kMaxFileBytes is refused. On failure the
    /// old file stays as it was and rt::Error is raised.
    void write(const nlohmann::json& tree) const;

    /// The same for another file in the store's folder (a copy kept aside).
    void writeAtomically(const std::filesystem::path& target, const nlohmann::json& tree) const;

    /// Removes the file (clearing a store).
    void remove() const;

    [[nodiscard]] static std::string safeName(const std::string& name, const std::string& path);

    /// Tests: called after the temporary file is complete and before the rename.
    static void setBeforeRenameHook(std::function<void()> hook);

  private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace rt
