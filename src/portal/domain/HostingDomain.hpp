#pragma once

#include <string>

namespace portal {

/// The hosting domain that the runtime reports for the running program.
[[nodiscard]] std::string hostingDomain();

}  // namespace portal
