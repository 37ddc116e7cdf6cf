/*
 * Checks an address, starts a program to open it and records the outcome. navigateToURL first
 * collects helpers that have ended, then refuses the address or passes an argument vector to the
 * installed launcher or to spawnDirect. The requests, the launcher and the process ids still to be
 * collected sit in one process-wide State, which is used without a lock.
 */
#include "runtime/services/Navigator.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "runtime/base/Log.hpp"

extern char** environ;

namespace rt {
namespace {

struct State {
    std::vector<Navigator::Request> requests;
    Navigator::Launcher launcher;
    std::vector<pid_t> children;
};

State& state() {
    static State s;
    return s;
}

// Folds only the ASCII letters of the text, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

std::optional<int> spawnDirect(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    // The pointers borrow from argv, which outlives the spawn call; the closing null marks the end
    // of the list.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The browser needs no input from us, and our standard output is the program's log.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up in PATH and returns the error number itself instead of setting errno.
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        logRaw(std::string("navigation: ") + argv[0] + " could not be started (" + std::strerror(error) +
               ")");
        return std::nullopt;
    }
    return pid;
}

}  // namespace

bool Navigator::isWebAddress(std::string_view url) {
    std::size_t rest = 0;
    if (startsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // Covers the whole address, not just the host; bytes from 0x80 up pass.
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    const std::size_t hostEnd = url.find_first_of("/?#", rest);
    return (hostEnd == std::string_view::npos ? url.size() : hostEnd) > rest;
}

Navigator::Result Navigator::navigateToURL(const std::string& url, const std::string& window) noexcept {
    try {
        auto& s = state();
        // Without this, every helper that ended would remain as a zombie process.
        reapChildren(false);
        Result result = Result::Refused;
        if (!isWebAddress(url)) {
            logRaw("navigation: refused an address that is not an http or https address");
        } else {
            const std::vector<std::string> argv = {"xdg-open", url};
            const auto pid = s.launcher ? s.launcher(argv) : spawnDirect(argv);
            if (pid) {
                // Only processes spawned here are waited for; an id from an installed launcher
                // need not be a child of this process.
                if (!s.launcher) s.children.push_back(*pid);
                // Opened means that the helper was started, not that a page appeared.
                result = Result::Opened;
            } else {
                result = Result::Failed;
            }
        }
        s.requests.push_back(Request{url, window, result});
        return result;
    } catch (...) {
        return Result::Failed;
    }
}

const std::vector<Navigator::Request>& Navigator::requests() {
    return state().requests;
}

void Navigator::clearRequests() {
    state().requests.clear();
}

void Navigator::setLauncher(Launcher launcher) {
    state().launcher = std::move(launcher);
}

void Navigator::reapChildren(bool wait) {
    auto& children = state().children;
    std::erase_if(children, [wait](pid_t pid) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        // With WNOHANG, waitpid answers 0 for a process still running, which keeps it in the list.
        // A negative answer, such as for an id that is no longer a child, drops it.
        return done == pid || done < 0;
    });
}

}  // namespace rt
