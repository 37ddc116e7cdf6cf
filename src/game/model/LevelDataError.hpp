#pragma once

#include <string>

#include "runtime/base/Errors.hpp"

namespace game {

/// Level data that the game cannot run with: a faulty rail or parameter file, or a level asked for
/// that the files lack. `errorID` is the number the error reports along with its message.
class LevelDataError : public rt::Error {
  public:
    explicit LevelDataError(const std::string& message, int errorID = 0)
        : rt::Error(message), errorID_(errorID) {}

    [[nodiscard]] int errorID() const { return errorID_; }

  private:
    int errorID_ = 0;
};

}  // namespace game
