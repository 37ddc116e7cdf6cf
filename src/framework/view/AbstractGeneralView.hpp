#pragma once

#include <memory>
#include <utility>
#include <variant>

#include "runtime/display/MovieClip.hpp"
#include "runtime/events/Listener.hpp"

namespace framework {

/// Where a finished screen goes next: unset, null, a control (held so that it can still be compared
/// after the sweep tore it down) or a number (a synthetic key code or a token).
using LinkTarget = std::variant<std::monostate, std::nullptr_t, std::shared_ptr<rt::DisplayObject>, double>;

/// The base of every screen: a clip on the game container that runs its own work each frame until one of
/// its controls writes `linkBtnChangeUI`, and at its next frame tears the old screens down and lets
/// `nextUIScene` build the next one.
///
/// Screens are built in two steps with `create<Screen>(arguments...)`: the C++ constructor (which gets
/// the construction token), then the base's own steps (the refusal of the base itself, the frame step),
/// then the screen's `construct` hook, which plays the part of the rest of its constructor.
class AbstractGeneralView : public rt::MovieClip {
  public:
    /// Only `create` can make one, so no screen skips the second step.
    class Token {
        Token() = default;
        friend class AbstractGeneralView;
    };

    explicit AbstractGeneralView(Token);
    ~AbstractGeneralView() override;

    /// Builds a screen of type `T` (constructed as `T(token, arguments...)`) in the two steps. Building
    /// the base itself raises rt::Error "该类是抽象类，不可实例化".
    template <typename T, typename... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto screen = std::make_shared<T>(Token{}, std::forward<Args>(args)...);
        AbstractGeneralView& base = *screen;
        base.boot();
        base.construct();
        return screen;
    }

    [[nodiscard]] bool finished() const { return finished_; }

  protected:
    /// Called once, after the old screens are destroyed, with the container this screen was on: sends
    /// the flow events and adds the next screen. The base raises rt::Error "由子类实现".
    virtual void nextUIScene(const std::shared_ptr<rt::DisplayObjectContainer>& container);
    [[nodiscard]] const LinkTarget& linkBtnChangeUI() const { return _linkBtnChangeUI; }
    /// The screen's work for one frame while it is not finished. The base raises rt::Error with the
    /// screen's text form.
    virtual void run();
    /// Stores the target, whatever it is (null included), and finishes the screen for good.
    void linkBtnChangeUI(LinkTarget value);
    /// The same for a key code or token of any number type, kept as the target's one number kind.
    void linkBtnChangeUI(double number) { linkBtnChangeUI(LinkTarget{number}); }
    /// Releases the screen: its frame step, every listener registered for it, its display subtree, and
    /// takes it off its container. Screens that override it end with the base's.
    virtual void destroy();
    /// The rest of the screen's construction, run after the base's steps. Does nothing in the base.
    virtual void construct() {}

    bool _justDeleteMe = false;  ///< finishing destroys only this screen

  private:
    void boot();
    void step(rt::Event& event);  // the per-frame step

    LinkTarget _linkBtnChangeUI;
    bool finished_ = false;
    rt::Listener frameStep_;
};

}  // namespace framework
