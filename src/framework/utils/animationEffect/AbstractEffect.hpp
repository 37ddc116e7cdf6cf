#pragma once

#include <memory>
#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "runtime/display/DisplayObject.hpp"

namespace framework {

class EffectManager;

/// Base of the frame effects: an effect works on one display object, steps once per frame of the shared
/// clock under its class's `EffectManager`, and announces its end. Concrete classes delete themselves
/// through their own class-level `del(id)` (see `deleteById`).
class AbstractEffect : public std::enable_shared_from_this<AbstractEffect> {
  public:
    virtual ~AbstractEffect() = default;
    AbstractEffect(const AbstractEffect&) = delete;
    AbstractEffect& operator=(const AbstractEffect&) = delete;

    /// Whether the effect is complete; the base answers true.
    [[nodiscard]] virtual bool checkFinish() { return true; }
    /// One frame's work.
    virtual void step() {}
    /// Announces completion.
    virtual void dispatchEvent() {}
    /// Releases what the effect holds.
    virtual void del() {}

    /// Stops and resumes the effect's frame work and its frame timer, if it has one.
    void pause();
    void reStart();

    [[nodiscard]] const std::shared_ptr<rt::DisplayObject>& mc() const { return _mc; }
    [[nodiscard]] bool isMerge() const { return _isMerge; }
    [[nodiscard]] unsigned id() const { return _id; }
    [[nodiscard]] bool running() const { return _running; }

  protected:
    AbstractEffect() = default;

    /// Stores the common settings; raises ArgumentError "mc can't = null" for a missing object.
    void initAbSet(unsigned id, std::shared_ptr<rt::DisplayObject> object, unsigned runframe, bool isMerge);
    /// The alarm of the effect's frame timer: the effect's class deletes it, then it announces its end.
    void delMeByFrameTimer();
    /// The concrete class's own `del(id)`.
    virtual void deleteById(unsigned id) = 0;

    std::shared_ptr<rt::DisplayObject> _mc;
    unsigned _id = 0;
    bool _isMerge = false;
    unsigned _runframe = 0;
    unsigned _stepframe = 0;
    unsigned _frameTimerId = 0;
    bool _running = false;

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
};

}  // namespace framework
