#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "framework/utils/animationEffect/AbstractEffect.hpp"
#include "runtime/events/Listener.hpp"

namespace framework {

/// The running effects of one effect class, stepped once per tick of the shared frame clock while any
/// is listed. Ids count from 0 per class and are never reused.
class EffectManager {
  public:
    EffectManager();
    ~EffectManager();
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    /// Lists the effect, hooks the frame handler and answers `IdCount` before counting it up.
    unsigned push(const std::shared_ptr<AbstractEffect>& effect);
    /// Prepares a new effect on `object`: from the newest effect to the oldest, an effect on that object
    /// becomes the merge partner when both ask to merge (the walk stops there); otherwise it is dropped
    /// silently. Answers the partner or null.
    std::shared_ptr<AbstractEffect> findAndDeleteSameMcEffect(const rt::DisplayObject* object, bool merge);
    void del(unsigned id);
    void delByMc(const rt::DisplayObject* object);
    void delAll();
    void pauseAll();
    void reStartAll();

    /// The id the next effect gets.
    [[nodiscard]] unsigned IdCount() const { return idCount_; }
    [[nodiscard]] const std::vector<std::shared_ptr<AbstractEffect>>& effects() const { return effects_; }
    [[nodiscard]] bool hooked() const { return hooked_; }
    /// Forgets every effect and restarts ids at 0 (a new runtime starts so by itself).
    void reset();

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
    void onFrame();
    void hook();
    void unhook();

    std::vector<std::shared_ptr<AbstractEffect>> effects_;
    unsigned idCount_ = 0;
    bool hooked_ = false;
    rt::Listener handler_;
};

}  // namespace framework
