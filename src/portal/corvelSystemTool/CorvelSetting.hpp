#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/Template/FrameworkVersion.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/events/Event.hpp"
#include "runtime/events/Listener.hpp"

namespace portal {

/// Stands for the connection to the publisher's services. This program never opens it, so every
/// accessor but `checkUserLogin` and `init` raises "CorvelSetting didn`t init" unless
/// `__SKIP_CORVEL_SDK__` is set.
class CorvelSetting {
  public:
    static constexpr const char* ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT =
        "ZIDAZORAREZSERVICS_INITIALIZED_COMPONENT";
    static constexpr const char* ZIDAZORAREZSERVICS_INITIALIZED_FAILED =
        "ZIDAZORAREZSERVICS_INITIALIZED_FAILED";
    static constexpr const char* REFUSAL = "CorvelSetting didn`t init";

    static inline bool __SKIP_CORVEL_SDK__ = false;

    [[nodiscard]] static CorvelSetting& instance();
    /// Whether `instance` has been called.
    [[nodiscard]] static bool exists();
    /// Drops the singleton (tests).
    static void destroyInstance();

    /// Opens no connection.
    void init(const std::shared_ptr<rt::DisplayObjectContainer>& container, const std::string& gameId,
              bool debug = false, const std::string& text = "");
    [[nodiscard]] bool checkUserLogin() const { return true; }

    [[nodiscard]] std::string siteId() const;
    [[nodiscard]] std::string itemId() const;
    [[nodiscard]] std::string hash() const;
    [[nodiscard]] std::string username() const;
    [[nodiscard]] bool initZidazoRarezServices_finish() const;

    void addEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const std::string& type, const rt::Listener& listener, bool useCapture = false);
    bool dispatchEvent(rt::Event& event);
    [[nodiscard]] bool hasEventListener(const std::string& type) const;
    [[nodiscard]] bool willTrigger(const std::string& type) const;

  private:
    static constexpr std::string_view VERSION = framework::framework_internal::VERSION;
};

}  // namespace portal
