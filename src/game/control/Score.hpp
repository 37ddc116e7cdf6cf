#pragma once

#include <cstdint>
#include <memory>

#include "runtime/display/TextField.hpp"

namespace game {

/// The running score of a run of play and its display binding.
class Score {
    struct Token {};

  public:
    /// Only `instance` can pass the token; anything else raises "单例不可实例化!".
    explicit Score(const Token* token);
    [[nodiscard]] static Score& instance();

    /// Binds the score display (held weakly: a field that went away is no longer written).
    void init(const std::shared_ptr<rt::TextField>& field);
    [[nodiscard]] std::int32_t scoreVal() const { return _scoreVal; }
    /// Stores the score and writes it into the bound field; each time the score passes the last mark by
    /// more than 100000 the mark moves up to it and the lives service's `toAward` is called.
    void scoreVal(std::int32_t value);
    /// Score and mark 0, without rewriting the field.
    void reset();

  private:
    std::weak_ptr<rt::TextField> _tf;
    std::int32_t _lastHighestValue = 0;
    std::int32_t _scoreVal = 0;
};

}  // namespace game
