#pragma once

#include "portal/display/AbstractBindingDisplay.hpp"

namespace portal {

/// A text clip whose frame n shows the text in language n: it shows the current row's language.
class TranText : public AbstractBindingDisplay {
  public:
    explicit TranText(rt::ClipDefinitionPtr definition);

    /// Whether the clip follows the language signal (true by default).
    void setChange(bool follow) { change_ = follow; }

    void initEvent(rt::Event* event = nullptr) override;

  private:
    void showLanguage();

    bool change_ = true;
};

}  // namespace portal
