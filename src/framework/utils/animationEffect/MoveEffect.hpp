#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "framework/utils/QuenbyUtilsInternal.hpp"
#include "framework/utils/animationEffect/AbstractEffect.hpp"
#include "framework/utils/animationEffect/EffectManager.hpp"
#include "framework/utils/math/mVector.hpp"

namespace framework {

/// Moves a display object frame by frame: to an end point in a set number of frames (timed), at a set
/// speed (speed move), or by a fixed step vector for a set number of frames. When a move is done the
/// object itself sends the plain event "Move_EFFECT_FINISH".
class MoveEffect : public AbstractEffect {
  public:
    static constexpr const char* Move_EFFECT_FINISH = "Move_EFFECT_FINISH";

    /// Starts a move and answers its id. A missing `start` means the object's current position. With
    /// `merge`, a move onto an object whose newest move was also merged shares that move's position, so
    /// both push the object from where it is; without it, earlier moves of the object are dropped.
    static unsigned push(const std::shared_ptr<rt::DisplayObject>& object, std::optional<mVector> start,
                         std::optional<mVector> end, double stepDistance, unsigned runframe = 0,
                         std::optional<mVector> stepVector = std::nullopt, bool merge = false);
    static void del(unsigned id);
    static void delByMc(const rt::DisplayObject* object);
    static void delAll();
    static void pauseAll();
    static void reStartAll();
    /// The manager of every move of the current run.
    [[nodiscard]] static EffectManager& manager();

    [[nodiscard]] bool checkFinish() override;
    void step() override;
    void dispatchEvent() override;
    void del() override;

    /// Only `push` can build a move (it hands it to the manager); the key keeps everyone else out.
    class PushKey {
        friend class MoveEffect;
        PushKey() = default;
    };
    explicit MoveEffect(PushKey) {}

  protected:
    void deleteById(unsigned id) override { MoveEffect::del(id); }

  private:
    static constexpr std::string_view VERSION = quenby_utils_internal::VERSION;
    void place();

    std::shared_ptr<mVector> position_;  // shared with a merge partner
    std::optional<mVector> end_;
    std::optional<mVector> stepVector_;
};

}  // namespace framework
