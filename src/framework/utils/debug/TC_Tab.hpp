#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

namespace framework::debug {

/// One tab of the debug console: a coloured title strip with the tab's name and
/// a body with a scrolling text area. Tab number i takes colour i of the
/// class-wide table.
class TC_Tab {
  public:
    static constexpr int TabTitleHeight = 20;
    static constexpr int maxWidth = 80;
    [[nodiscard]] static const std::array<std::uint32_t, 60>& colors();
    /// The colour of tab number `index`; numbers past the table start it over.
    [[nodiscard]] static std::uint32_t colorOf(std::size_t index);

    /// A tab of a console `width` by `height`, numbered `index` of `count` tabs.
    TC_Tab(std::string name, int width, int height, std::size_t index, std::size_t count);

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name);

    /// Appends text to the body; while the body's selection ends at the end of its
    /// text it scrolls to the last line, otherwise it stays on the line it showed.
    void show(const std::string& text);
    /// Redraws the strip for tab number `index` of `count` (width, colour,
    /// place).
    void updateTabTitle(std::size_t index, std::size_t count);
    /// Shows or hides the body (the strip stays).
    void setVisible(bool visible) { body_->setVisible(visible); }
    [[nodiscard]] bool visible() const { return body_->visible(); }

    [[nodiscard]] const std::shared_ptr<rt::Sprite>& title() const { return title_; }
    [[nodiscard]] const std::shared_ptr<rt::Sprite>& body() const { return body_; }
    [[nodiscard]] const std::shared_ptr<rt::TextField>& text() const { return text_; }

  private:
    std::string name_;
    int width_;
    int height_;
    std::shared_ptr<rt::Sprite> title_;
    std::shared_ptr<rt::TextField> titleText_;
    std::shared_ptr<rt::Sprite> body_;
    std::shared_ptr<rt::TextField> text_;
};

}  // namespace framework::debug
