#pragma once

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "portal/country/CountryInfo.hpp"
#include "portal/data/GameInfo.hpp"
#include "portal/domain/DomainInfo.hpp"
#include "portal/navigate/Navigation.hpp"
#include "runtime/services/RuntimeInfo.hpp"
#include "runtime/storage/SharedObject.hpp"

namespace portal::testing {

/// Records what the outbound actions asked of the platform and answers as told.
class RecordingNavigation : public Navigation {
  public:
    bool navigateToURL(const std::string& address, const std::string& target) override {
        opened.emplace_back(address, target);
        return succeeds;
    }
    std::optional<std::string> callPage(const std::string& function) override {
        calls.push_back(function);
        auto it = page.find(function);
        if (it == page.end()) return std::nullopt;
        return it->second;
    }

    bool succeeds = true;
    std::map<std::string, std::string> page;  ///< answers of the script bridge by function; none fails
    std::vector<std::pair<std::string, std::string>> opened;
    std::vector<std::string> calls;
};

/// Local storage in a folder of its own while it lives, with no store open at first.
class TemporaryStorage {
  public:
    TemporaryStorage()
        : folder_(std::filesystem::temp_directory_path() /
                  ("vf-portal-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
        std::filesystem::remove_all(folder_);
        rt::SharedObject::setFolder(folder_);
    }
    ~TemporaryStorage() {
        rt::SharedObject::setFolder(rt::SharedObject::defaultFolder());
        std::filesystem::remove_all(folder_);
    }
    TemporaryStorage(const TemporaryStorage&) = delete;
    TemporaryStorage& operator=(const TemporaryStorage&) = delete;

  private:
    std::filesystem::path folder_;
    static inline int count_ = 0;
};

/// Fresh portal singletons with the start-up values of this game, on a hosting domain of the test's
/// choice, and a recording navigation in place of the platform's.
class PortalWorld {
  public:
    explicit PortalWorld(std::string domain = "localhost") {
        rt::RuntimeInfo::setDomain(std::move(domain));
        DomainInfo::destroyInstance();
        CountryInfo::destroyInstance();
        GameInfo::portal = "family";
        GameInfo::name = "vellumbra_fizz";
        GameInfo::html = "Vellumbra-Fizz.html";
        Navigation::install(navigation);
    }
    ~PortalWorld() {
        Navigation::install(nullptr);
        CountryInfo::destroyInstance();
        DomainInfo::destroyInstance();
        rt::RuntimeInfo::reset();
    }
    PortalWorld(const PortalWorld&) = delete;
    PortalWorld& operator=(const PortalWorld&) = delete;

    void select(const std::string& portal, const std::string& country) {
        CountryInfo::instance().setPortal(portal);
        CountryInfo::instance().setCountry(country);
    }

    std::shared_ptr<RecordingNavigation> navigation = std::make_shared<RecordingNavigation>();
};

}  // namespace portal::testing
