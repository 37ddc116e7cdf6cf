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
    [[nodiscard]] std::filesystem::path tempFile() const;

    /// A store holds a few hundred bytes; a file far beyond that is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;
    /// Deepest nesting of arrays and objects read back (records are a few levels deep).
    static constexpr std::size_t kMaxDepth = 64;

    /// The stored tree. Missing file: an empty object. A file that cannot be read or parsed, is larger
    /// than kMaxFileBytes or nests deeper than kMaxDepth, or a folder in the file's place, is renamed
    /// aside ("<file>.corrupt", then "-2", "-3"...), one line saying which is logged and an empty object
    /// comes back.
    [[nodiscard]] nlohmann::json read() const;

    /// Writes atomically: a temporary file in the folder, fsync, rename over the old file, fsync of the
    /// folder. On failure the old file stays as it was and rt::Error is raised.
    void write(const nlohmann::json& tree) const;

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
