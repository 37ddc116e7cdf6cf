#pragma once

#include <vector>

namespace rt {

/// Process-wide requests: ending the application and forcing a garbage collection.
class System {
  public:
    /// Asks the current Runtime to end with `code` after the frame in progress; recorded either way.
    /// Never raises, also without a Runtime.
    static void exit(int code) noexcept;
    /// There is no collector to force: recorded (tests count it) and otherwise nothing.
    static void gc() noexcept;

    [[nodiscard]] static const std::vector<int>& exitRequests();
    [[nodiscard]] static int gcRequests();
    static void resetRecords();
};

}  // namespace rt
