#pragma once

#include <memory>

#include "framework/Template/FrameworkVersion.hpp"
#include "runtime/display/DisplayObjectContainer.hpp"
#include "runtime/display/TextField.hpp"

namespace framework {

/// The download percentage of the web path: "Loading... N%", centred on the playfield.
class TextLoader {
  public:
    TextLoader(const std::shared_ptr<rt::DisplayObjectContainer>& container, double width, double height);

    /// Shows the whole percentage of `bytesLoaded` over `bytesTotal` and centres the text.
    void update(double bytesLoaded, double bytesTotal);
    /// Removes the text and forgets it.
    void del();

    [[nodiscard]] const std::shared_ptr<rt::TextField>& field() const { return field_; }

  private:
    static constexpr std::string_view VERSION = framework_internal::VERSION;
    double width_;
    double height_;
    std::shared_ptr<rt::TextField> field_;
};

}  // namespace framework
