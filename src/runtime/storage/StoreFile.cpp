#include "runtime/storage/StoreFile.hpp"

#include <fcntl.h>
#include <unistd.h>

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

std::filesystem::path StoreFile::tempFile() const {
    auto temp = file_;
    temp += ".tmp";
    return temp;
}

void StoreFile::setBeforeRenameHook(std::function<void()> hook) {
    beforeRename() = std::move(hook);
}

nlohmann::json StoreFile::read() const {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return nlohmann::json::object();
    std::string problem;
    {
        std::ifstream in(file_, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (!in || in.bad()) {
            problem = "it cannot be read";
        } else {
            auto tree = nlohmann::json::parse(text.str(), nullptr, false);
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
    const std::string text = tree.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) fail(folder_.string(), ec.value());

    const auto temp = tempFile();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) fail(temp.string(), errno);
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
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(file_.string(), error);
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
