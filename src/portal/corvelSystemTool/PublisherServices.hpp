#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace portal {

/// The publisher's score and awards services, as the publisher-services wrapper uses them. Each is
/// asked whether it is available on every call.
class PublisherServices {
  public:
    virtual ~PublisherServices() = default;
    [[nodiscard]] virtual bool scoreServiceAvailable() = 0;
    virtual void submitScore(std::int32_t score) = 0;
    [[nodiscard]] virtual bool awardsServiceAvailable() = 0;
    virtual void submitAward(const std::string& id) = 0;

    /// The services in use: the platform's unless others were installed.
    [[nodiscard]] static PublisherServices& current();
    /// Installs services (tests); null puts the platform's back.
    static void install(std::shared_ptr<PublisherServices> services);
};

}  // namespace portal
