/*
 * Draws the shared look of the user interface in code: shaded panels, balls, icons, text fields
 * and buttons. The small drawing helpers append commands to a Graphics they are given, and later
 * shapes cover earlier ones, so each goes from shadow to rim to face to gloss. The button builders
 * use them to fill the frames of a clip definition, one frame per look. The functions at the end
 * turn such a definition into a live object, through a registered class factory where one exists.
 */
#include "assets/ui/Kit.hpp"

#include <algorithm>
#include <any>
#include <cmath>
#include <utility>

#include "runtime/display/MovieClip.hpp"
#include "runtime/registry/Registry.hpp"

namespace assets::ui {

namespace {

std::uint32_t channel(std::uint32_t c, int shift) {
    return (c >> shift) & 0xff;
}

// Corners are passed on as full widths and heights, hence twice the radius.
void roundRect(rt::Graphics& g, double x, double y, double w, double h, double radius) {
    g.drawRoundRect(x, y, w, h, 2 * radius, 2 * radius);
}

}  // namespace

// Blends each colour channel separately, with t = 0 giving a and t = 1 giving b. Black and white
// at 0.5 come to 127.5 per channel, rounded to 0x808080. Anything above the low 24 bits is
// dropped.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        // The conversion to double comes before the subtraction, since unsigned values would wrap
        // when b's channel is the smaller.
        const double v = channel(a, shift) + (double(channel(b, shift)) - channel(a, shift)) * t;
        // A t outside 0 to 1 overshoots, and without the clamp the excess would spill into the
        // neighbouring channel.
        out |= static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)) << shift;
    }
    return out;
}
std::uint32_t lighter(std::uint32_t c, double t) {
    return mix(c, 0xffffff, t);
}
std::uint32_t darker(std::uint32_t c, double t) {
    return mix(c, 0x000000, t);
}

// Only opens the fill: the caller must draw the shape next and then call endFill. The gradient box
// should match that shape, because the colours are spread over the box, turned a quarter so that
// they run downwards.
void verticalFill(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t top,
                  std::uint32_t bottom, double alpha) {
    g.beginGradientFill(rt::Graphics::GradientType::Linear, {top, bottom}, {alpha, alpha}, {0, 255},
                        rt::Graphics::gradientBox(w, h, M_PI / 2, x, y));
}

void shadow(rt::Graphics& g, double x, double y, double w, double h, double radius, double alpha) {
    // Three widening layers read as a soft edge without a blur.
    for (int i = 0; i < 3; ++i) {
        // The layers grow by 2, 1 and 0 pixels around a box shifted by (2, 3), so the largest
        // comes first and the overlap darkens towards the middle. At alpha 0.3 each layer is 0.1,
        // and all three together cover about 0.27.
        const double grow = 2.0 - i;
        g.beginFill(0x000000, alpha / 3);
        roundRect(g, x + 2 - grow, y + 3 - grow, w + 2 * grow, h + 2 * grow, radius + grow);
        g.endFill();
    }
}

// The border is a full rounded box that the gradient face covers except for a 3 pixel rim, so the
// face has to be drawn second.
void panel(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t top, std::uint32_t bottom,
           std::uint32_t border, double radius) {
    shadow(g, x, y, w, h, radius);
    g.beginFill(border);
    roundRect(g, x, y, w, h, radius);
    g.endFill();
    verticalFill(g, x + 3, y + 3, w - 6, h - 6, top, bottom);
    // Taking the inset off the radius keeps the inner and outer corners concentric.
    roundRect(g, x + 3, y + 3, w - 6, h - 6, radius - 3);
    g.endFill();
    g.lineStyle(1, 0xffffff, 0.8);
    // The highlight stops one radius short of each side, where the corners begin to curve.
    g.moveTo(x + radius, y + 4.5);
    g.lineTo(x + w - radius, y + 4.5);
    // Clears the line style, so that shapes drawn later on the same graphics get no white outline.
    g.lineStyle();
}

// Covers the stage from the graphics' own origin, so the object holding it has to sit at the
// stage's top left corner.
void dim(rt::Graphics& g, double alpha) {
    g.beginFill(0x000000, alpha);
    g.drawRect(0, 0, kStageW, kStageH);
    g.endFill();
}

void ball(rt::Graphics& g, double x, double y, double radius, std::uint32_t colour) {
    g.beginFill(0x000000, 0.25);
    g.drawCircle(x + 2, y + 3, radius);
    g.endFill();
    // The gradient is wider than the ball and centred up and to the left, which places the light
    // there. For radius 10 the box is 26 wide and starts at x - 16.5, so its centre is at x - 3.5.
    const double d = radius * 2.6;
    g.beginGradientFill(
        rt::Graphics::GradientType::Radial, {lighter(colour, 0.55), colour, darker(colour, 0.45)}, {1, 1, 1},
        {0, 110, 255},
        rt::Graphics::gradientBox(d, d, 0, x - radius * 0.35 - d / 2, y - radius * 0.35 - d / 2));
    g.drawCircle(x, y, radius);
    g.endFill();
    g.beginFill(0xffffff, 0.85);
    // Ellipses are placed by their top left corner, unlike circles, which are placed by their
    // centre.
    g.drawEllipse(x - radius * 0.62, y - radius * 0.7, radius * 0.62, radius * 0.42);
    g.endFill();
    g.beginFill(0xffffff, 0.22);
    g.drawEllipse(x + radius * 0.18, y + radius * 0.42, radius * 0.42, radius * 0.24);
    g.endFill();
}

void padlock(rt::Graphics& g, double x, double y, double size, std::uint32_t body) {
    const double w = size * 0.8, h = size * 0.55;
    // Body and shackle together fill the square of side size around (x, y). For size 100 the body
    // runs from y - 5 to y + 50 and the shackle's centre line peaks at y - 50; half of its 12
    // pixel stroke lies above that.
    const double top = y - size / 2 + size * 0.45;
    // The shackle goes first so that the body hides its lower ends.
    g.lineStyle(size * 0.12, darker(body, 0.35));
    g.moveTo(x - w * 0.3, top);
    g.lineTo(x - w * 0.3, top - size * 0.2);
    g.curveTo(x - w * 0.3, top - size * 0.45, x, top - size * 0.45);
    g.curveTo(x + w * 0.3, top - size * 0.45, x + w * 0.3, top - size * 0.2);
    g.lineTo(x + w * 0.3, top);
    g.lineStyle();
    g.beginFill(darker(body, 0.35));
    g.drawRoundRect(x - w / 2, top, w, h, size * 0.2, size * 0.2);
    g.endFill();
    verticalFill(g, x - w / 2 + 1.5, top + 1.5, w - 3, h - 3, lighter(body, 0.35), body);
    g.drawRoundRect(x - w / 2 + 1.5, top + 1.5, w - 3, h - 3, size * 0.15, size * 0.15);
    g.endFill();
    g.beginFill(darker(body, 0.55));
    // The keyhole is a circle with a slot starting at its centre, so the two join without a gap.
    g.drawCircle(x, top + h * 0.42, size * 0.07);
    g.drawRect(x - size * 0.03, top + h * 0.42, size * 0.06, h * 0.3);
    g.endFill();
}

void star(rt::Graphics& g, double x, double y, double outer, double inner, std::uint32_t colour,
          double alpha) {
    g.beginFill(colour, alpha);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first
        // is at -90 degrees, which points up because y grows downwards. Ending the fill closes the
        // last edge.
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? outer : inner;
        if (i == 0)
            g.moveTo(x + r * std::cos(a), y + r * std::sin(a));
        else
            g.lineTo(x + r * std::cos(a), y + r * std::sin(a));
    }
    g.endFill();
}

// A single line of text whose field grows to fit it, so callers can centre it by its measured
// width. It ignores the mouse, leaving clicks to whatever lies around it.
std::shared_ptr<rt::TextField> label(const std::string& text, double size, std::uint32_t colour) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = "Quicksand";
    format.bold = true;
    format.size = size;
    format.color = colour;
    // The default format applies to text set afterwards, so it has to come before setText.
    field->setDefaultTextFormat(format);
    field->setAutoSize(rt::TextField::AutoSize::Left);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setText(text);
    return field;
}

// An empty field of fixed size for text that changes: the box stays put and the alignment places
// each new value inside it.
std::shared_ptr<rt::TextField> valueField(double width, double height, double size, std::uint32_t colour,
                                          rt::TextFormat::Align align, const std::string& font) {
    auto field = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.font = font;
    // Bold is asked for only with this font; another font is used at its regular weight.
    format.bold = font == "Quicksand";
    format.size = size;
    format.color = colour;
    format.align = align;
    field->setDefaultTextFormat(format);
    field->setBoxSize(width, height);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    return field;
}

std::shared_ptr<rt::TextField> paragraph(const std::string& text, double width, double size,
                                         std::uint32_t colour) {
    // Starts empty so that wrapping and width are in place before the text is laid out.
    auto field = label("", size, colour);
    field->setAutoSize(rt::TextField::AutoSize::None);
    field->setMultiline(true);
    field->setWordWrap(true);
    // The height here is provisional: the text must wrap at the final width before its height can
    // be measured. The box is then set again to the measured height plus a small margin.
    field->setBoxSize(width, 200);
    field->setText(text);
    field->setBoxSize(width, field->textHeight() + 6);
    return field;
}

// Builds outlined lettering by stacking copies of the same text in one sprite, centred on x = 0
// with the top at about y = 0. Children added later lie on top, so the order is shadow, outline,
// fill.
std::shared_ptr<rt::Sprite> title(const std::string& text, double size, std::uint32_t fill) {
    auto sprite = std::make_shared<rt::Sprite>();
    sprite->setMouseEnabled(false);
    auto make = [&](std::uint32_t colour, double dx, double dy, double alpha) {
        auto field = std::make_shared<rt::TextField>();
        rt::TextFormat format;
        format.font = "Cherry Bomb";
        format.size = size;
        format.color = colour;
        field->setDefaultTextFormat(format);
        field->setAutoSize(rt::TextField::AutoSize::Left);
        field->setSelectable(false);
        field->setMouseEnabled(false);
        field->setText(text);
        // Has to follow setText, since the automatic width is known only once the text is in.
        field->setX(-field->width() / 2 + dx);
        field->setY(dy);
        field->setAlpha(alpha);
        sprite->addChild(field);
    };
    // Size 66 gives an outline of 3; below 44 it stays at 2.
    const double o = std::max(2.0, size / 22);  // the outline's width
    make(0x000000, 2 + o / 2, 3 + o / 2, 0.35);
    for (int i = 0; i < 16; ++i) {
        // Sixteen copies, 22.5 degrees apart on a circle of the outline's width, merge into an
        // even border around the letters.
        const double a = i * M_PI / 8;
        make(kInk, o * std::cos(a), o * std::sin(a), 1);
    }
    make(fill, 0, 0, 1);
    return sprite;
}

// Makes three frames centred on the origin: normal, slightly larger and lighter, and darker and
// pushed down by 2 pixels. Each frame holds its own art and a child that creates the text.
rt::ClipDefinitionPtr pillButton(const std::string& text, double width, double height, Hue hue,
                                 double textSize) {
    auto definition = std::make_shared<rt::ClipDefinition>();
    definition->frames.resize(3);
    for (int state = 0; state < 3; ++state) {
        auto& frame = definition->frames[static_cast<std::size_t>(state)];
        const double scale = state == 1 ? 1.04 : 1;
        const double w = width * scale, h = height * scale;
        // At height 40 the normal face starts at y = -20 and the pushed one at -18.
        const double x = -w / 2, y = -h / 2 + (state == 2 ? 2 : 0);
        const double r = h / 2;
        Hue face = hue;
        if (state == 1) face = {lighter(hue.top, 0.18), lighter(hue.bottom, 0.12), hue.rim};
        if (state == 2) face = {darker(hue.top, 0.12), darker(hue.bottom, 0.15), hue.rim};
        auto& g = frame.art;
        // The pushed frame has no shadow, which makes it look pressed flat against the page.
        if (state != 2) shadow(g, x, y, w, h, r);
        g.beginFill(face.rim);
        g.drawRoundRect(x, y, w, h, 2 * r, 2 * r);
        g.endFill();
        verticalFill(g, x + 2.5, y + 2.5, w - 5, h - 5, face.top, face.bottom);
        // An inset of 2.5 takes 2.5 off the radius, so 5 off the corner's full width.
        g.drawRoundRect(x + 2.5, y + 2.5, w - 5, h - 5, 2 * r - 5, 2 * r - 5);
        g.endFill();
        // The gloss over the upper half.
        g.beginFill(0xffffff, 0.28);
        g.drawRoundRect(x + r * 0.5, y + 4, w - r, h * 0.36, h * 0.36, h * 0.36);
        g.endFill();
        frame.children.push_back({1, "label",
                                  [text, textSize] {
                                      auto sprite = std::make_shared<rt::Sprite>();
                                      auto shade = label(text, textSize, 0x000000);
                                      shade->setAlpha(0.3);
                                      auto face = label(text, textSize, 0xffffff);
                                      for (auto& f : {shade, face}) {
                                          f->setX(-f->width() / 2);
                                          f->setY(-f->height() / 2);
                                      }
                                      // The shade is nudged only after both copies are centred,
                                      // because centring would overwrite the offset.
                                      shade->setX(shade->x() + 1);
                                      shade->setY(shade->y() + 1.5);
                                      sprite->addChild(shade);
                                      sprite->addChild(face);
                                      sprite->setMouseEnabled(false);
                                      return sprite;
                                  },
                                  0, state == 2 ? 2.0 : 0.0, scale, scale});
    }
    return definition;
}

namespace {

// Two note heads, their stems and a slanted beam, in fractions of s around the origin. Heads and
// beam are filled while the stems are stroked, so the line style is cleared before the beam. The
// stems stand just inside the right edge of each head.
void musicIcon(rt::Graphics& g, double s, std::uint32_t colour) {
    g.beginFill(colour);
    g.drawEllipse(-s * 0.42, s * 0.12, s * 0.36, s * 0.28);
    g.drawEllipse(s * 0.1, s * 0.02, s * 0.36, s * 0.28);
    g.endFill();
    g.lineStyle(s * 0.09, colour);
    g.moveTo(-s * 0.08, s * 0.24);
    g.lineTo(-s * 0.08, -s * 0.42);
    g.moveTo(s * 0.44, s * 0.14);
    g.lineTo(s * 0.44, -s * 0.52);
    g.lineStyle();
    g.beginFill(colour);
    g.moveTo(-s * 0.12, -s * 0.48);
    g.lineTo(s * 0.48, -s * 0.6);
    g.lineTo(s * 0.48, -s * 0.42);
    g.lineTo(-s * 0.12, -s * 0.3);
    g.endFill();
}

// A speaker outline followed by two sound waves. The control point of each curve lies to the right
// of its ends, so the waves bulge away from the speaker.
void soundIcon(rt::Graphics& g, double s, std::uint32_t colour) {
    g.beginFill(colour);
    g.moveTo(-s * 0.5, -s * 0.16);
    g.lineTo(-s * 0.26, -s * 0.16);
    g.lineTo(s * 0.02, -s * 0.44);
    g.lineTo(s * 0.02, s * 0.44);
    g.lineTo(-s * 0.26, s * 0.16);
    g.lineTo(-s * 0.5, s * 0.16);
    g.endFill();
    g.lineStyle(s * 0.08, colour);
    g.moveTo(s * 0.16, -s * 0.18);
    g.curveTo(s * 0.28, 0, s * 0.16, s * 0.18);
    g.moveTo(s * 0.28, -s * 0.34);
    g.curveTo(s * 0.5, 0, s * 0.28, s * 0.34);
    g.lineStyle();
}

}  // namespace

// Makes six frames: the first three show the switch on, the last three show it off in grey with a
// stroke across the icon. Within each group the looks are normal, enlarged and pushed down.
rt::ClipDefinitionPtr toggleButton(Icon icon, double diameter) {
    auto definition = std::make_shared<rt::ClipDefinition>();
    definition->frames.resize(6);
    for (int f = 0; f < 6; ++f) {
        // Frame 4, for example, is look 1 of the off group.
        const int state = f % 3;
        const bool off = f >= 3;
        auto& g = definition->frames[static_cast<std::size_t>(f)].art;
        const double r = diameter / 2 * (state == 1 ? 1.04 : 1);
        const double cy = state == 2 ? 2 : 0;
        Hue hue = off ? Hue{0xc9ccd3, 0x8a8f99, 0x5d626b} : kOrange;
        if (state == 1) hue = {lighter(hue.top, 0.18), lighter(hue.bottom, 0.12), hue.rim};
        if (state == 2) hue = {darker(hue.top, 0.12), darker(hue.bottom, 0.15), hue.rim};
        if (state != 2) {
            g.beginFill(0x000000, 0.3);
            g.drawCircle(2, cy + 3, r);
            g.endFill();
        }
        g.beginFill(hue.rim);
        g.drawCircle(0, cy, r);
        g.endFill();
        verticalFill(g, -r, cy - r, 2 * r, 2 * r, hue.top, hue.bottom);
        g.drawCircle(0, cy, r - 2.5);
        g.endFill();
        g.beginFill(0xffffff, 0.3);
        g.drawEllipse(-r * 0.6, cy - r * 0.78, r * 1.2, r * 0.62);
        g.endFill();
        const double s = r * 0.95;
        // Drawn twice: a soft dark copy for depth, then the white icon.
        auto draw = [&](std::uint32_t colour, double dx, double dy) {
            const double ox = dx, oy = cy + dy;
            // The icon functions draw around the origin only, so the icon is recorded here and
            // then copied to its real place.
            rt::Graphics tmp;
            if (icon == Icon::Music)
                musicIcon(tmp, s, colour);
            else
                soundIcon(tmp, s, colour);
            // Replay the icon's commands shifted by the offset.
            for (const auto& c : tmp.commands()) {
                using K = rt::Graphics::Command::Kind;
                switch (c.kind) {
                    case K::LineStyle:
                        // A width of NaN stands for a cleared line style and is replayed as such.
                        if (std::isnan(c.v[0]))
                            g.lineStyle();
                        else
                            g.lineStyle(c.v[0], c.color, c.alpha);
                        break;
                    case K::BeginFill:
                        g.beginFill(c.color, c.alpha);
                        break;
                    case K::EndFill:
                        g.endFill();
                        break;
                    case K::MoveTo:
                        g.moveTo(c.v[0] + ox, c.v[1] + oy);
                        break;
                    case K::LineTo:
                        g.lineTo(c.v[0] + ox, c.v[1] + oy);
                        break;
                    case K::CurveTo:
                        // Both the control point and the end point move, or the curve would change
                        // shape.
                        g.curveTo(c.v[0] + ox, c.v[1] + oy, c.v[2] + ox, c.v[3] + oy);
                        break;
                    case K::Ellipse:
                        // Only the position is shifted; the last two values are the size.
                        g.drawEllipse(c.v[0] + ox, c.v[1] + oy, c.v[2], c.v[3]);
                        break;
                    // Other kinds of command are dropped, so an icon that starts using one needs a
                    // case here before it shows up.
                    default:
                        break;
                }
            }
        };
        draw(darker(hue.bottom, 0.4), 1, 1.5);
        draw(0xffffff, 0, 0);
        if (off) {
            // The wide white stroke lies under a narrower red one along the same line, leaving a
            // white edge. For r = 20 they are 4 and 2.4 wide, so 0.8 shows on each side.
            g.lineStyle(r * 0.2, 0xffffff);
            g.moveTo(-r * 0.55, cy + r * 0.55);
            g.lineTo(r * 0.55, cy - r * 0.55);
            g.lineStyle(r * 0.12, 0xd7263d);
            g.moveTo(-r * 0.55, cy + r * 0.55);
            g.lineTo(r * 0.55, cy - r * 0.55);
            g.lineStyle();
        }
    }
    return definition;
}

// Creates the object through the class registered under this name, or as a plain movie clip when
// the name is unknown or has no factory.
std::shared_ptr<rt::DisplayObject> makeAs(const std::string& className,
                                          const rt::ClipDefinitionPtr& definition) {
    if (const auto* info = rt::ClassRegistry::instance().find(className); info && info->factory)
        return info->factory(std::any(definition));
    return std::make_shared<rt::MovieClip>(definition);
}

// Like makeAs, but for classes that also take parameters. The two are not interchangeable, since
// the wrapped type differs and a factory expecting the other one would fail its cast. The plain
// clip used as a fallback does not receive the parameters.
std::shared_ptr<rt::DisplayObject> makeWidget(const std::string& className,
                                              const rt::ClipDefinitionPtr& definition,
                                              std::map<std::string, std::string> parameters) {
    // The widgets' factories take the clip and its editor parameters as one pair.
    using Argument = std::pair<rt::ClipDefinitionPtr, std::map<std::string, std::string>>;
    if (const auto* info = rt::ClassRegistry::instance().find(className); info && info->factory)
        return info->factory(std::any(Argument{definition, std::move(parameters)}));
    return std::make_shared<rt::MovieClip>(definition);
}

}  // namespace assets::ui
