/*
 * Builds the text pieces that the drawn art is made of: text formats, labels that size to their
 * text, fixed boxes, and titles turned into pixels. Labels and outline copies come from fitted(),
 * which is why their size can be read as soon as they are made. A title goes through
 * outlinedText(), which keeps one bitmap for each distinct look in a static map; title() then
 * shows that one bitmap twice, as shadow and as face. Entries stay in the map for the life of the
 * program, and no lock guards it.
 */
#include "assets/kit/Text.hpp"

#include <cmath>
#include <map>
#include <tuple>

#include "runtime/display/Bitmap.hpp"

namespace assets::kit {

rt::TextFormat labelFormat(double size, Rgb colour, Align align) {
    rt::TextFormat f;
    f.font = kLabelFont;
    f.bold = true;
    f.size = size;
    f.color = colour;
    f.align = align;
    return f;
}

rt::TextFormat titleFormat(double size, Rgb colour, Align align) {
    rt::TextFormat f;
    f.font = kTitleFont;
    f.size = size;
    f.color = colour;
    f.align = align;
    return f;
}

namespace {

// The text is set before returning because callers measure the field straight away: centredLabel()
// halves its width and outlinedText() sizes a bitmap from it.
std::shared_ptr<rt::TextField> fitted(const std::string& text, const rt::TextFormat& format) {
    auto t = std::make_shared<rt::TextField>();
    t->setDefaultTextFormat(format);
    t->setAutoSize(rt::TextField::AutoSize::Left);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setText(text);
    return t;
}

std::shared_ptr<rt::BitmapData> outlinedText(const std::string& text, double size, Rgb colour,
                                             double outlineWidth, Rgb outline) {
    using Key = std::tuple<std::string, double, Rgb, double, Rgb>;
    // The key holds every input that changes the pixels, so a new parameter that alters the look
    // has to join it. Doubles are compared exactly: widths 2.5 and 2.51 make two entries.
    static std::map<Key, std::shared_ptr<rt::BitmapData>> made;
    // Indexing inserts a null pointer for a look not met before, and null means not drawn yet. The
    // reference stays tied to the map's entry, so assigning to it below is what fills the cache.
    auto& pixels = made[Key{text, size, colour, outlineWidth, outline}];
    if (pixels) return pixels;
    auto art = std::make_shared<rt::Sprite>();
    auto face = fitted(text, titleFormat(size, colour));
    // Room for the outline on each side, plus one spare pixel. For a width of 2.5 the pad is 4, so
    // the leftmost copy starts at 1.5 and nothing falls at a negative position, where the bitmap
    // would cut it off.
    const double pad = std::ceil(outlineWidth) + 1;
    constexpr int kCopies = 16;  // copies round a circle make the outline; sixteen keep it round
    for (int i = 0; i < kCopies; ++i) {
        const double a = 2 * M_PI * i / kCopies;
        auto t = fitted(text, titleFormat(size, outline));
        t->setX(pad + outlineWidth * std::cos(a));
        t->setY(pad + outlineWidth * std::sin(a));
        art->addChild(t);
    }
    face->setX(pad);
    face->setY(pad);
    // The face goes in after the copies so that it covers their middles and leaves just the rim
    // showing.
    art->addChild(face);
    // Rounded up so that a fractional width loses no pixels: a face 50.3 wide with a pad of 4
    // needs 58.3 and gets 59.
    const int w = static_cast<int>(std::ceil(face->width() + 2 * pad));
    const int h = static_cast<int>(std::ceil(face->height() + 2 * pad));
    pixels = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
    pixels->draw(*art);
    return pixels;
}

}  // namespace

std::shared_ptr<rt::TextField> label(const std::string& text, double size, Rgb colour) {
    return fitted(text, labelFormat(size, colour));
}

std::shared_ptr<rt::Sprite> centredLabel(const std::string& text, double size, Rgb colour) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    auto t = label(text, size, colour);
    // Rounding keeps the text on whole pixels. A label 41 wide goes to -21, as std::round takes
    // -20.5 away from zero.
    t->setX(std::round(-t->width() / 2));
    t->setY(std::round(-t->height() / 2));
    holder->addChild(t);
    return holder;
}

std::shared_ptr<rt::TextField> field(double width, double height, const rt::TextFormat& format) {
    auto t = std::make_shared<rt::TextField>();
    t->setDefaultTextFormat(format);
    t->setSelectable(false);
    t->setMouseEnabled(false);
    t->setBoxSize(width, height);
    return t;
}

std::shared_ptr<rt::TextField> titleField(double width, double height, const rt::TextFormat& format,
                                          Rgb outline) {
    auto t = field(width, height, format);
    // A tight strong glow reads as an outline; a wider faint one under it as the shadow.
    rt::GlowFilter edge;
    edge.color = outline;
    edge.alpha = 1;
    edge.blurX = edge.blurY = 3;
    edge.strength = 8;
    rt::GlowFilter shade;
    shade.color = 0x000000;
    shade.alpha = ui::kShadowAlpha;
    shade.blurX = shade.blurY = 6;
    shade.strength = 1.5;
    t->setFilters({edge, shade});
    return t;
}

std::shared_ptr<rt::Sprite> title(const std::string& text, double size, Rgb colour, bool centred,
                                  double outlineWidth, Rgb outline) {
    // The outlined text is drawn once into pixels, kept for every later title of the same look; the
    // shadow is the same pixels darkened, so it has the outline's shape and one even darkness.
    auto pixels = outlinedText(text, size, colour, outlineWidth, outline);
    const int w = pixels->width(), h = pixels->height();
    auto holder = std::make_shared<rt::Sprite>();
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    // Dividing by 2.0 keeps the half of an odd integer size until the rounding: 59 gives -29.5,
    // then -30.
    const double left = centred ? std::round(-w / 2.0) : 0, top = centred ? std::round(-h / 2.0) : 0;
    auto shadow = std::make_shared<rt::Bitmap>(pixels, true);
    rt::ColorTransform dark;
    dark.setColor(0x000000);
    // The darkening belongs to this one display object. The pixels are shared with the lit copy
    // and the cache, so they must not be altered here.
    dark.alphaMultiplier = ui::kShadowAlpha;
    shadow->setColorTransform(dark);
    shadow->setX(left + ui::kShadowX);
    shadow->setY(top + ui::kShadowY);
    holder->addChild(shadow);
    auto lit = std::make_shared<rt::Bitmap>(pixels, true);
    lit->setX(left);
    lit->setY(top);
    holder->addChild(lit);
    return holder;
}

}  // namespace assets::kit
