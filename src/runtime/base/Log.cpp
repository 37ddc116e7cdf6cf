/*
 * Sends log lines to one replaceable sink, or to standard output when none is set. A capture swaps
 * itself in and puts the earlier sink back, so nested captures must end in reverse order.
 */
#include "runtime/base/Log.hpp"

#include <cstdio>

namespace rt {
namespace {

LogSink& sink() {
    static LogSink current;
    return current;
}

}  // namespace

void logRaw(const std::string& line) {
    if (auto& s = sink()) {
        s(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so output survives a crash.
    std::fflush(stdout);
}

LogSink setLogSink(LogSink next) {
    LogSink previous = std::move(sink());
    sink() = std::move(next);
    return previous;
}

LogCapture::LogCapture()
    : previous_(setLogSink([this](const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
}

}  // namespace rt
