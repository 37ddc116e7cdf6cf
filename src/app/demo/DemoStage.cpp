/*
 * Fills a stage with drawn shapes, text, a pulsing clip and a button, then connects listeners for
 * frames, clicks and activation. Children are added from back to front, beginning with the
 * background. The listeners and the click count sit in one state object, which the caller receives
 * as an untyped pointer. The button's listener reaches that object through a bare pointer, so the
 * caller must keep the result for as long as the stage can send events.
 */
#include "app/demo/DemoStage.hpp"

#include <cmath>
#include <vector>

#include "runtime/base/Log.hpp"
#include "runtime/base/TextForm.hpp"
#include "runtime/display/ClipDefinition.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/events/Event.hpp"

namespace app::demo {
namespace {

// Holds the state the callbacks share. Returned as shared_ptr<void>, it is still destroyed as a
// Demo, because the shared pointer remembers the original deleter.
struct Demo {
    std::vector<rt::Listener> listeners;
    int clicks = 0;
};

void drawBall(rt::Graphics& g, double radius, std::uint32_t color) {
    g.beginGradientFill(
        rt::Graphics::GradientType::Radial, {0xffffff, color, color & 0x3f3f3f}, {1, 1, 1}, {0, 110, 255},
        rt::Graphics::gradientBox(radius * 2.6, radius * 2.6, 0, -radius * 1.6, -radius * 1.6));
    g.drawCircle(0, 0, radius);
    g.endFill();
}

std::shared_ptr<rt::MovieClip> makePulsingClip() {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->className = "DemoPulse";
    constexpr int kFrames = 24;
    for (int i = 0; i < kFrames; ++i) {
        rt::FrameDefinition frame;
        // One full sine wave over 24 frames: the radius is 18 at i = 0, 26 at i = 6, 18 again at i
        // = 12 and 10 at i = 18. Step 24 would equal step 0, so the last frame leads back to the
        // first without a jump. The blue half is the larger one, the orange half the smaller.
        double r = 18 + 8 * std::sin(i * 2 * M_PI / kFrames);
        drawBall(frame.art, r, i < kFrames / 2 ? 0x3080ff : 0xff8030);
        def->frames.push_back(std::move(frame));
    }
    def->frames.front().label = "start";
    return std::make_shared<rt::MovieClip>(std::move(def));
}

}  // namespace

std::shared_ptr<void> buildDemoStage(rt::Stage& stage) {
    auto demo = std::make_shared<Demo>();

    auto background = std::make_shared<rt::Sprite>();
    background->setName("background");
    // The quarter turn given to the gradient box makes the colours run from top to bottom instead
    // of left to right.
    background->graphics().beginGradientFill(rt::Graphics::GradientType::Linear, {0x16324f, 0x2b6f8f}, {1, 1},
                                             {0, 255}, rt::Graphics::gradientBox(700, 510, M_PI / 2));
    background->graphics().drawRect(0, 0, 700, 510);
    background->graphics().endFill();
    stage.addChild(background);

    auto rail = std::make_shared<rt::Shape>();
    rail->graphics().lineStyle(6, 0xe0c070, 0.8);
    rail->graphics().moveTo(40, 420);
    rail->graphics().curveTo(200, 260, 350, 400);
    // This curve starts where the first ended, at (350, 400). Both control points lie 150 across
    // and 140 down or up from there, on one straight line, so the join has no corner.
    rail->graphics().curveTo(500, 540, 660, 360);
    stage.addChild(rail);

    const std::uint32_t colors[] = {0xe03030, 0x30c040, 0x3070e0, 0xe0c020, 0xc040c0};
    for (int i = 0; i < 10; ++i) {
        auto ball = std::make_shared<rt::Shape>();
        drawBall(ball->graphics(), 14, colors[i % 5]);
        // Centres are 30.5 apart and a ball is 28 wide, so neighbours do not touch; x runs from 60
        // to 334.5. Dividing by 3.0 keeps the fraction, so y rises smoothly from 420 to about 360
        // at i = 5 and then falls back.
        ball->setX(60 + i * 30.5);
        ball->setY(420 - 60 * std::sin(i / 3.0));
        stage.addChild(ball);
    }

    auto title = std::make_shared<rt::TextField>();
    rt::TextFormat format;
    format.size = 28;
    format.bold = true;
    format.color = 0xffffff;
    title->setDefaultTextFormat(format);
    title->setAutoSize(rt::TextField::AutoSize::Left);
    title->setSelectable(false);
    title->setMouseEnabled(false);
    title->setText("vellumbra fizz");
    // Centring on the 700-wide stage uses the measured width, so the format, the automatic sizing
    // and the text must all be set before this line.
    title->setX(350 - title->width() / 2);
    title->setY(30);
    stage.addChild(title);

    auto pulse = makePulsingClip();
    pulse->setX(600);
    pulse->setY(110);
    stage.addChild(pulse);

    auto star = std::make_shared<rt::Shape>();
    star->graphics().lineStyle(2, 0xffffff);
    star->graphics().beginFill(0xffd040);
    // Eleven steps of 36 degrees, starting straight up at (0, -34), alternate between radius 34
    // and 14. Step 10 falls on step 0 again and closes the outline.
    for (int i = 0; i <= 10; ++i) {
        double a = i * M_PI / 5 - M_PI / 2, r = i % 2 ? 14 : 34;
        if (i == 0)
            star->graphics().moveTo(r * std::cos(a), r * std::sin(a));
        else
            star->graphics().lineTo(r * std::cos(a), r * std::sin(a));
    }
    star->graphics().endFill();
    star->setX(100);
    star->setY(110);
    stage.addChild(star);
    // The listener holds a bare pointer to the star that dispatches to it, so it does not keep the
    // star alive. Four degrees per frame make a full turn in 90 frames.
    demo->listeners.emplace_back([s = star.get()](rt::Event&) { s->setRotation(s->rotation() + 4); });
    star->addEventListener(rt::Event::ENTER_FRAME, demo->listeners.back());

    auto button = std::make_shared<rt::Sprite>();
    button->setName("button");
    button->graphics().lineStyle(2, 0xffffff);
    button->graphics().beginFill(0x40a060);
    button->graphics().drawRoundRect(0, 0, 180, 50, 20, 20);
    button->graphics().endFill();
    button->setButtonMode(true);
    button->setX(260);
    button->setY(200);
    auto label = std::make_shared<rt::TextField>();
    rt::TextFormat labelFormat;
    labelFormat.size = 18;
    labelFormat.color = 0xffffff;
    labelFormat.align = rt::TextFormat::Align::Center;
    label->setDefaultTextFormat(labelFormat);
    label->setBoxSize(180, 30);
    label->setY(12);
    // With the mouse off for the label, a click on the text counts as a click on the button
    // beneath it.
    label->setMouseEnabled(false);
    label->setText("Click me");
    button->addChild(label);
    stage.addChild(button);
    demo->listeners.emplace_back([d = demo.get(), b = button.get(), l = label.get()](rt::Event&) {
        ++d->clicks;
        l->setText("Clicked " + rt::textOf(d->clicks) + (d->clicks == 1 ? " time" : " times"));
        // A default transform leaves colours unchanged, so even click counts remove the red tint
        // that odd counts apply.
        rt::ColorTransform tint;
        if (d->clicks % 2) tint.setColor(0xc05050);
        b->setColorTransform(tint);
    });
    button->addEventListener(rt::MouseEvent::CLICK, demo->listeners.back());

    demo->listeners.emplace_back([](rt::Event& e) {
        // The cast relies on this listener being registered for CLICK alone, which arrives as a
        // MouseEvent.
        auto& m = static_cast<rt::MouseEvent&>(e);
        rt::logRaw("stage click at " + rt::textOf(m.stageX) + "," + rt::textOf(m.stageY));
    });
    stage.addEventListener(rt::MouseEvent::CLICK, demo->listeners.back());
    for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE}) {
        // The type is captured by value, since a reference to the loop variable would dangle once
        // the loop ends.
        demo->listeners.emplace_back([type](rt::Event&) { rt::logRaw(std::string("stage ") + type); });
        stage.addEventListener(type, demo->listeners.back());
    }

    return demo;
}

}  // namespace app::demo
