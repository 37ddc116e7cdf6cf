#pragma once

#include <memory>
#include <string>

#include "assets/kit/Palette.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

namespace assets::kit {

inline constexpr const char* kTitleFont = "Cherry Bomb";
inline constexpr const char* kLabelFont = "Quicksand";

using Align = rt::TextFormat::Align;

/// The format of labels, buttons and statistics: Quicksand Bold.
[[nodiscard]] rt::TextFormat labelFormat(double size, Rgb colour = ui::kInk, Align align = Align::Left);
/// The format of titles and big numbers: Cherry Bomb.
[[nodiscard]] rt::TextFormat titleFormat(double size, Rgb colour = ui::kTitle, Align align = Align::Left);

/// A label that sizes itself to its text; its top-left is at (0, 0). Takes no pointer events.
[[nodiscard]] std::shared_ptr<rt::TextField> label(const std::string& text, double size,
                                                   Rgb colour = ui::kInk);

/// The same label in a holder, its text centred on the holder's origin (to scale about its middle).
[[nodiscard]] std::shared_ptr<rt::Sprite> centredLabel(const std::string& text, double size,
                                                       Rgb colour = ui::kInk);

/// A text box of `width` by `height` for text that code sets (scores, levels), in the given format:
/// the text keeps to its alignment so that changing numbers do not jitter. Takes no pointer events.
[[nodiscard]] std::shared_ptr<rt::TextField> field(double width, double height, const rt::TextFormat& format);
/// The same box dressed as a title: a dark outline and a soft shadow round the glyphs (drawn as a
/// filter on the field itself, so it follows whatever text code sets).
[[nodiscard]] std::shared_ptr<rt::TextField> titleField(double width, double height,
                                                        const rt::TextFormat& format,
                                                        Rgb outline = ui::kOutline);

/// A fixed title: the text in Cherry Bomb with a crisp `outlineWidth` outline and the drop shadow
/// down-right, centred on (0, 0) when `centred`, else with its outline's top-left there. Drawn into
/// pixels once when made, so showing it costs two blits.
[[nodiscard]] std::shared_ptr<rt::Sprite> title(const std::string& text, double size, Rgb colour = ui::kTitle,
                                                bool centred = true, double outlineWidth = 2.5,
                                                Rgb outline = ui::kOutline);

}  // namespace assets::kit
