#include "runtime/storage/StoreFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/base/PercentEncoding.hpp"

namespace rt {
namespace {

constexpr std::size_t kMaxStem = 200;  // well within the usual 255-byte limit, suffixes included

std::function<void()>& beforeRename() {
    static std::function<void()> hook;
    return hook;
}

// Only letters, digits, "_" and "-" stay as they are, so no name can hold a separator or a dot path.
std::string encode(const std::string& text) {
    return percentEncode(text, "_-");
}

std::string fnv1a(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Whether brackets nest deeper than `limit` anywhere outside strings. Checked before parsing: a deep
// enough file would otherwise cost memory and time out of all proportion to its size.
bool nestsDeeperThan(const std::string& text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

[[noreturn]] void fail(const std::string& what, int error) {
    throw Error("the store could not be written: " + what + ": " + std::strerror(error));
}

void writeAll(int fd, const std::string& text, const std::string& what) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(what, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path folder, const std::string& name, const std::string& path)
    : folder_(std::move(folder)), file_(folder_ / (safeName(name, path) + ".json")) {}

std::string StoreFile::safeName(const std::string& name, const std::string& path) {
    std::string stem = encode(name);
    if (path != "/") stem += "@" + encode(path);
    // Encoded text holds no '~', so a cut name cannot meet a whole one.
    if (stem.size() > kMaxStem) stem = stem.substr(0, kMaxStem - 17) + "~" + fnv1a(stem);
    return stem;
}

std::filesystem::path StoreFile::tempFile(const std::filesystem::path& target) {
    // Unique per process and per write: two copies of the game, or two writes of one, never share one.
    static std::atomic<std::uint64_t> serial{0};
    auto temp = target;
    temp += std::string(kTempMark) + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    return temp;
}

bool StoreFile::isTempOf(const std::filesystem::path& candidate) const {
    const std::string name = candidate.filename().string();
    const std::string own = file_.filename().string();
    // "<file>.tmp" is the single name that earlier versions used.
    return name == own + ".tmp" || name.rfind(own + kTempMark, 0) == 0;
}

std::size_t StoreFile::removeStaleTemps() const {
    std::size_t removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder_, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!isTempOf(it->path())) continue;
        std::error_code gone;
        if (std::filesystem::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

void StoreFile::setBeforeRenameHook(std::function<void()> hook) {
    beforeRename() = std::move(hook);
}

nlohmann::json StoreFile::read() const {
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (!std::filesystem::exists(status)) return nlohmann::json::object();
    std::string problem;
    if (std::filesystem::is_directory(status)) {
        problem = "it is a folder, not a file";
    } else if (!std::filesystem::is_regular_file(status)) {
        problem = "it is not a regular file";
    } else {
        std::ifstream in(file_, std::ios::binary);
        // Read in pieces and stop one byte past the cap, whatever size the file claims (it may grow).
        std::string text;
        char piece[64 * 1024];
        while (in && text.size() <= kMaxFileBytes) {
            in.read(piece, sizeof piece);
            text.append(piece, static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad() || (!in && !in.eof())) {
            problem = "it cannot be read";
        } else if (text.size() > kMaxFileBytes) {
            problem = "it is larger than " + std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB";
        } else if (nestsDeeperThan(text, kMaxDepth)) {
            problem = "it nests deeper than " + std::to_string(kMaxDepth) + " levels";
        } else {
            auto tree = nlohmann::json::parse(text, nullptr, false);
            if (tree.is_object()) return tree;
            problem = tree.is_discarded() ? "it is not valid JSON" : "it does not hold an object";
        }
    }
    // Keep the bad file for a person to look at; the store starts again from nothing.
    auto aside = file_;
    aside += ".corrupt";
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) {
        aside = file_;
        aside += ".corrupt-" + std::to_string(n);
    }
    std::filesystem::rename(file_, aside, ec);
    logRaw("storage: " + file_.string() + " was not used (" + problem + "); " +
           (ec ? "it could not be moved aside" : "kept as " + aside.filename().string()) +
           ", the store opens empty");
    return nlohmann::json::object();
}

void StoreFile::write(const nlohmann::json& tree) const {
    writeAtomically(file_, tree);
}

void StoreFile::writeAtomically(const std::filesystem::path& target, const nlohmann::json& tree) const {
    const std::string text = tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // A file that the next start would refuse to read is never written: the last good one stays.
    if (text.size() > kMaxFileBytes)
        throw Error("the store could not be written: " + target.string() + " would be larger than " +
                    std::to_string(kMaxFileBytes / (1024 * 1024)) + " MB (" + std::to_string(text.size()) +
                    " bytes); the saved file is kept as it was");
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) fail(folder_.string(), ec.value());

    auto temp = tempFile(target);
    int fd = -1;
    // O_EXCL: a leftover of a killed run that happens to bear the name is never written into.
    for (int attempt = 0; fd < 0; ++attempt) {
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) break;
        if (errno != EEXIST || attempt >= 100) fail(temp.string(), errno);
        temp = tempFile(target);
    }
    try {
        writeAll(fd, text, temp.string());
        if (::fsync(fd) != 0) fail(temp.string(), errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(temp.string(), error);
    }
    if (beforeRename()) beforeRename()();
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(target.string(), error);
    }
    // The rename itself is only durable once the folder's entry is on disk.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void StoreFile::remove() const {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

}  // namespace rt
