#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "portal/Version.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace portal {

/// The base of the portal widgets: a clip that becomes live when it first reaches the stage and is
/// inert for good once it leaves it. Each step of its life cycle is announced on the manager.
class AbstractBindingDisplay : public rt::MovieClip {
  public:
    /// Refuses: only the widgets themselves can be built ("can't be constructed").
    explicit AbstractBindingDisplay(rt::ClipDefinitionPtr definition);

    /// The widget's start on arrival on the stage. Widgets add their own start and then call this, which
    /// stops listening for arrival and listens for removal.
    virtual void initEvent(rt::Event* event = nullptr);
    /// The widget's stop on removal from the stage. Widgets add their own stop and then call this,
    /// which removes every listener the widget added and announces the end.
    virtual void delEvent(rt::Event* event = nullptr);

    /// "Logo", "TranText" or "ExtButton".
    [[nodiscard]] const std::string& displayType() const { return displayType_; }

  protected:
    AbstractBindingDisplay(rt::ClipDefinitionPtr definition, std::string displayType);

    /// Ends the construction: listens for arrival and announces the widget. Each widget calls it last
    /// in its constructor.
    void constructed();
    /// Listens on `target` until `delEvent`.
    void listen(rt::EventDispatcher& target, const std::string& type,
                std::function<void(rt::Event&)> handler);

  private:
    struct Registration {
        rt::EventDispatcher* target;
        std::string type;
        rt::Listener listener;
    };
    void announce(const char* type);
    void unlisten(const std::string& type);
    void onAddedToStage(rt::Event& event);
    void onRemovedFromStage(rt::Event& event);

    std::string displayType_;
    std::vector<Registration> registrations_;  // everything this widget listens to
    static constexpr std::string_view VERSION = localComponent_internal::VERSION;
};

}  // namespace portal
