/*
 * Holds the running score, copies it to a text field and signals the lives service when it has
 * climbed far enough above a mark.
 */
#include "game/control/Score.hpp"

#include <string>

#include "game/control/LifeValueManage.hpp"
#include "runtime/base/Errors.hpp"

namespace game {

Score::Score(const Token* token) {
    if (token == nullptr) throw rt::Error("单例不可实例化!");
}

Score& Score::instance() {
    static const Token token;
    static Score score(&token);
    return score;
}

void Score::init(const std::shared_ptr<rt::TextField>& field) {
    _tf = field;
}

void Score::scoreVal(std::int32_t value) {
    _scoreVal = value;
    if (auto field = _tf.lock()) field->setText(std::to_string(value));
    // Widened to 64 bits so that the subtraction cannot overflow. With the mark at 0, 100000 does
    // nothing; 100010 moves the mark there, and the next signal needs more than 200010.
    if (static_cast<std::int64_t>(value) - _lastHighestValue > 100000) {
        _lastHighestValue = value;
        LifeValueManage::instance().toAward();
    }
}

void Score::reset() {
    _scoreVal = 0;
    _lastHighestValue = 0;
}

}  // namespace game
