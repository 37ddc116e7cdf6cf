#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rt {

/// The program's one log output. Every line, whether written raw or through a channel filter, goes
/// through here, so the output stays one ordered stream that tests can capture.
using LogSink = std::function<void(const std::string& line)>;

/// Writes one line (a newline is added by the default sink, which writes to standard output).
void logRaw(const std::string& line);

/// Replaces the sink; an empty function restores standard output. Returns the previous sink.
LogSink setLogSink(LogSink sink);

/// Captures every line written while it lives (tests).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace rt
