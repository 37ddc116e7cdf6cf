#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/Graphics.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"

/// The interface kit of the menus and result screens: panels, pill buttons, disc toggles, padlocks,
/// title and label text, in the one light (top left) and the one shadow (down right) of the game.
namespace assets::ui {

inline constexpr std::uint32_t kInk = 0x2a1840;       // outlines and dark text
inline constexpr std::uint32_t kTitle = 0xffd54f;     // warm title yellow
inline constexpr std::uint32_t kPanelTop = 0xfff8ec;  // panel face, top
inline constexpr std::uint32_t kPanelBottom = 0xf3dfc2;
inline constexpr std::uint32_t kPanelBorder = 0x8a5a2b;
inline constexpr std::uint32_t kLabel = 0x5b3a1e;  // labels on panels
inline constexpr double kStageW = 700, kStageH = 510;

/// A button colour: the pill's top and bottom and its rim.
struct Hue {
    std::uint32_t top, bottom, rim;
};
inline constexpr Hue kGreen{0x8ee05a, 0x3f9e2a, 0x2c6e1e};
inline constexpr Hue kBlue{0x6cc6ff, 0x1f7fd6, 0x17599a};
inline constexpr Hue kOrange{0xffc062, 0xf07f1a, 0xa8560f};
inline constexpr Hue kPurple{0xd29bff, 0x8a3fd1, 0x5f2a93};
inline constexpr Hue kRose{0xff9aa8, 0xe0475c, 0x9c2a3b};

/// A vertical gradient from `top` to `bottom` over the rectangle, for the fill that follows.
void verticalFill(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t top,
                  std::uint32_t bottom, double alpha = 1);
/// The soft drop shadow of a rounded rectangle, offset (2, 3).
void shadow(rt::Graphics& g, double x, double y, double w, double h, double radius, double alpha = 0.35);
/// A raised panel: shadow, a lighter-topped gradient face, a darker border and a light line inside the top.
void panel(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t top = kPanelTop,
           std::uint32_t bottom = kPanelBottom, std::uint32_t border = kPanelBorder, double radius = 16);
/// The whole stage dimmed with black at `alpha`.
void dim(rt::Graphics& g, double alpha = 0.55);
/// A glossy ball of `colour` centred on (x, y): highlight up-left, darker rim down-right.
void ball(rt::Graphics& g, double x, double y, double radius, std::uint32_t colour);
/// A padlock centred on (x, y), `size` units tall.
void padlock(rt::Graphics& g, double x, double y, double size, std::uint32_t body = 0x9aa0a8);
/// A five-pointed star centred on (x, y).
void star(rt::Graphics& g, double x, double y, double outer, double inner, std::uint32_t colour,
          double alpha = 1);

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
std::uint32_t lighter(std::uint32_t c, double t);
std::uint32_t darker(std::uint32_t c, double t);

/// A label in "Quicksand" Bold: auto-sized, not selectable, taking no pointer events.
std::shared_ptr<rt::TextField> label(const std::string& text, double size, std::uint32_t colour = kLabel);
/// A fixed box for a value that code writes: `align` keeps changing numbers from jittering.
std::shared_ptr<rt::TextField> valueField(double width, double height, double size, std::uint32_t colour,
                                          rt::TextFormat::Align align, const std::string& font = "Quicksand");
/// A title in "Cherry Bomb": a dark outline and drop shadow under the fill colour, centred on x = 0,
/// its top at y = 0.
std::shared_ptr<rt::Sprite> title(const std::string& text, double size, std::uint32_t fill = kTitle);
/// Multi-line help text in "Quicksand" Bold wrapped to `width`.
std::shared_ptr<rt::TextField> paragraph(const std::string& text, double width, double size,
                                         std::uint32_t colour = kLabel);

/// A pill button of three frames (up, over: brighter and 1.04 times larger, down: darker, 2 lower and
/// without shadow) with its label; origin at the centre.
rt::ClipDefinitionPtr pillButton(const std::string& text, double width, double height, Hue hue,
                                 double textSize = 20);
enum class Icon { Music, Sound };
/// A disc toggle of six frames: up, over, down with the icon, then the same with the icon crossed
/// out; origin at the centre.
rt::ClipDefinitionPtr toggleButton(Icon icon, double diameter = 48);

/// An instance of `className` built on `definition` through the class registry, or a plain clip when
/// that class is not registered (the screens then still show).
std::shared_ptr<rt::DisplayObject> makeAs(const std::string& className,
                                          const rt::ClipDefinitionPtr& definition);
/// A portal widget of `className` on `definition` with its editor parameters.
std::shared_ptr<rt::DisplayObject> makeWidget(const std::string& className,
                                              const rt::ClipDefinitionPtr& definition,
                                              std::map<std::string, std::string> parameters);

}  // namespace assets::ui
