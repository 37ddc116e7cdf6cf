/*
 * Answers the constant "localhost" on every call, whatever the environment.
 */
#include "portal/domain/HostingDomain.hpp"

namespace portal {

std::string hostingDomain() {
    return "localhost";
}

}  // namespace portal
