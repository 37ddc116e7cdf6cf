// One frame of a busy playfield (a background bitmap, 300 shaded balls rolling at fractional positions
// and a text) and one frame of a screen of text, rendered to the 700 by 510 picture. The budget of a
// frame at 30 fps is 33 ms; the renderer should take under 4 ms of it. Every picture is drawn whole, at
// LOW quality as the game sets it, but for the one named HighQuality.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.hpp"
#include "runtime/display/MovieClip.hpp"
#include "runtime/display/Shape.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/display/TextField.hpp"
#include "runtime/display/TextLayout.hpp"
#include "runtime/render/Image.hpp"
#include "runtime/render/Renderer.hpp"
#include "runtime/time/Runtime.hpp"

namespace {

// The gradient box runs from -22 to 14 on both axes, so its white centre lies at (-4, -4), up and
// left of the disc's centre at the origin. The mask keeps the low six bits of each channel, which
// caps the rim at 0x3f a channel: 0xe03030 becomes 0x203030.
void drawBall(rt::Graphics& g, std::uint32_t c) {
    g.beginGradientFill(rt::Graphics::GradientType::Radial, {0xffffff, c, c & 0x3f3f3f}, {1, 1, 1},
                        {0, 110, 255}, rt::Graphics::gradientBox(36, 36, 0, -22, -22));
    g.drawCircle(0, 0, 14);
    g.endFill();
}

struct Playfield {
    // Declared before the pointers to the balls and the score, so the runtime is built before them
    // and destroyed after them.
    rt::Runtime runtime;
    std::vector<std::shared_ptr<rt::DisplayObject>> balls;
    std::shared_ptr<rt::TextField> score;

    // Balls as shapes of their own, or as clips of one library asset (a frame per colour) as the game
    // makes them.
    explicit Playfield(bool libraryBalls) {
        auto data = std::make_shared<rt::BitmapData>(700, 510, false);
        // Integer division keeps each channel within a byte: x = 699 and y = 509 both give 254, so
        // no shifted value spills into its neighbour.
        for (int y = 0; y < 510; ++y)
            for (int x = 0; x < 700; ++x)
                data->setPixel32(x, y, 0xff000000u | ((x * 255 / 700) << 16) | ((y * 255 / 510) << 8) | 0x40);
        runtime.stage().addChild(std::make_shared<rt::Bitmap>(data));
        const std::uint32_t colours[] = {0xe03030, 0x30c040, 0x3070e0, 0xe0c020, 0xc040c0};
        auto definition = std::make_shared<rt::ClipDefinition>();
        // Frames are added in the order of `colours`, so frame n shows colours[n - 1].
        for (std::uint32_t c : colours) {
            rt::FrameDefinition frame;
            drawBall(frame.art, c);
            definition->frames.push_back(std::move(frame));
        }
        for (int i = 0; i < 300; ++i) {
            std::shared_ptr<rt::DisplayObject> ball;
            if (libraryBalls) {
                auto clip = std::make_shared<rt::MovieClip>(definition);
                // Frames count from 1, hence the + 1: ball 7 shows frame 3, which is colours[2],
                // the same colour the shape branch picks for that ball.
                clip->gotoAndStop(i % 5 + 1);
                ball = clip;
            } else {
                auto shape = std::make_shared<rt::Shape>();
                // Each shape gets a drawing of its own, 300 in all, where the clips share five
                // frames.
                drawBall(shape->graphics(), colours[i % 5]);
                ball = shape;
            }
            runtime.stage().addChild(ball);
            balls.push_back(ball);
        }
        // Added after the background and the balls, so the score is drawn on top of them.
        score = std::make_shared<rt::TextField>();
        rt::TextFormat f;
        f.size = 20;
        f.bold = true;
        f.color = 0xffffff;
        score->setDefaultTextFormat(f);
        score->setAutoSize(rt::TextField::AutoSize::Left);
        score->setText("Score 0");
        score->setX(10);
        score->setY(10);
        runtime.stage().addChild(score);
        place(0);
    }

    // Balls along a wavy rail, advanced by a fraction of a pixel per frame.
    void place(int frame) {
        // Positions come from the frame number alone, so no error builds up. A ball moves 0.37 *
        // 2.1 = 0.777 pixels a frame and wraps after 660, which keeps x between 20 and 680.78; y
        // stays between 32 and 468. Ball 10 at frame 0 has t = 73 and x = 20 + 153.3 + 0.39 =
        // 173.69.
        for (std::size_t i = 0; i < balls.size(); ++i) {
            double t = static_cast<double>(i) * 7.3 + frame * 0.37;
            balls[i]->setX(20 + std::fmod(t * 2.1, 660.0) + 0.13 * static_cast<double>(i % 7));
            balls[i]->setY(40 + static_cast<double>(i % 15) * 30 + 8 * std::sin(t * 0.05));
        }
    }
};

void renderFrames(benchmark::State& state, bool cache, bool libraryBalls = false,
                  const char* quality = "LOW") {
    Playfield field(libraryBalls);
    field.runtime.stage().setQuality(quality);
    rt::Renderer renderer;
    renderer.setCacheEnabled(cache);
    rt::Image picture;
    int frame = 0;
    renderer.renderStage(field.runtime.stage(), picture);
    for (auto _ : state) {
        field.place(++frame);
        if (frame % 30 == 0) field.score->setText("Score " + std::to_string(frame));
        renderer.renderStage(field.runtime.stage(), picture);
        benchmark::DoNotOptimize(picture.surface());
    }
    state.counters["hits"] = renderer.stats().rasterHits;
}

// A screen of text: a panel of 20 labels in the display fonts and a statistics table of 12 rows, one
// value of which changes every frame, sliding in by a fraction of a pixel per frame.
struct TextScreen {
    rt::Runtime runtime;
    std::shared_ptr<rt::Sprite> panel = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<rt::TextField>> values;

    static std::shared_ptr<rt::TextField> label(const std::string& text, const char* font, double size,
                                                bool bold, std::uint32_t color) {
        auto field = std::make_shared<rt::TextField>();
        rt::TextFormat f;
        f.font = font;
        f.size = size;
        f.bold = bold;
        f.color = color;
        field->setDefaultTextFormat(f);
        field->setAutoSize(rt::TextField::AutoSize::Left);
        field->setText(text);
        return field;
    }

    // All text hangs under the panel, so a single setX on the panel shifts the whole screen.
    TextScreen() {
        panel->graphics().beginFill(0x203050);
        panel->graphics().drawRect(0, 0, 660, 480);
        panel->graphics().endFill();
        runtime.stage().addChild(panel);
        auto title = label("Level Complete!", "Cherry Bomb", 36, false, 0xffe070);
        title->setX(180);
        title->setY(8);
        panel->addChild(title);
        // Two columns of ten: label 7 falls in column 1, row 3, at x = 170, y = 184.
        for (int i = 0; i < 20; ++i) {
            auto l = label("Label number " + std::to_string(i + 1), "Quicksand", 14, true, 0xffffff);
            l->setX(20 + (i % 2) * 150);
            l->setY(70 + (i / 2) * 38);
            panel->addChild(l);
        }
        const char* rows[] = {"Balls shot",  "Balls hit", "Accuracy",   "Longest combo",
                              "Gap shots",   "Chains",    "Coins",      "Time",
                              "Level score", "Bonus",     "Lives left", "Total score"};
        for (int r = 0; r < 12; ++r) {
            auto name = label(rows[r], "Quicksand", 13, false, 0xc0d0ff);
            name->setX(360);
            name->setY(70 + r * 32);
            panel->addChild(name);
            auto value = label(std::to_string(1000 + r * 37), "Quicksand", 13, true, 0xffffff);
            value->setX(560);
            value->setY(70 + r * 32);
            panel->addChild(value);
            // Only the value column is kept, because textFrames rewrites it; the row names stay as
            // they are.
            values.push_back(value);
        }
        auto note = std::make_shared<rt::TextField>();
        note->setWordWrap(true);
        note->setMultiline(true);
        note->setBoxSize(300, 60);
        note->setText(
            "Every ball that fell into the pit cost a life; shoot faster next time and the chain "
            "will never reach the skull at the end of the rail.");
        note->setX(20);
        note->setY(410);
        panel->addChild(note);
    }
};

void textFrames(benchmark::State& state, bool cache) {
    TextScreen screen;
    screen.runtime.stage().setQuality("LOW");
    rt::Renderer renderer;
    renderer.setCacheEnabled(cache);
    rt::Image picture;
    int frame = 0;
    renderer.renderStage(screen.runtime.stage(), picture);
    for (auto _ : state) {
        ++frame;
        screen.panel->setX(20 + 0.37 * (frame % 40));
        screen.values[static_cast<std::size_t>(frame) % screen.values.size()]->setText(
            std::to_string(1000 + frame));
        renderer.renderStage(screen.runtime.stage(), picture);
        benchmark::DoNotOptimize(picture.surface());
    }
    state.counters["hits"] = renderer.stats().rasterHits;
}

void BM_RenderTextScreen(benchmark::State& state) {
    textFrames(state, true);
}
// The same screen with the cache off; the gap to BM_RenderTextScreen is what the cache saves.
void BM_RenderTextScreenWithoutCache(benchmark::State& state) {
    textFrames(state, false);
}

void BM_RenderFrame(benchmark::State& state) {
    renderFrames(state, true);
}
void BM_RenderFrameWithoutCache(benchmark::State& state) {
    renderFrames(state, false);
}
void BM_RenderFrameLibraryBalls(benchmark::State& state) {
    renderFrames(state, true, true);
}
// High quality, which the game does not use: blits at fractions of a pixel are filtered.
void BM_RenderFrameLibraryBallsHighQuality(benchmark::State& state) {
    renderFrames(state, true, true, "HIGH");
}

// Laying out one changed label, which a screen of text does for every value that changes.
void BM_LayOutLabel(benchmark::State& state) {
    rt::TextFormat f;
    f.font = "Quicksand";
    f.size = 13;
    f.bold = true;
    int n = 0;
    for (auto _ : state) {
        // The counter makes a new string on each iteration, so no layout repeats an earlier one.
        auto layout = rt::TextLayout::build("Score " + std::to_string(++n), f);
        benchmark::DoNotOptimize(layout.textWidth);
    }
}

// One line appended to a debug console's body that holds 500 lines, as every log line does.
void BM_AppendToLongText(benchmark::State& state) {
    rt::TextField body;
    body.setMultiline(true);
    body.setWordWrap(true);
    body.setBoxSize(466, 300);
    // The 500 lines are filled in before the timed loop, so only the later appends are measured.
    for (int i = 0; i < 500; ++i)
        body.appendText("09:05:03:007: line " + std::to_string(i) + " of the log\n");
    for (auto _ : state) {
        body.appendText("09:05:03:007: one more line of the log\n");
        // Asking for the scroll range after each append brings whatever layout the answer needs
        // into the measured time.
        benchmark::DoNotOptimize(body.maxScrollV());
    }
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameWithoutCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameLibraryBalls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameLibraryBallsHighQuality)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextScreenWithoutCache)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayOutLabel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppendToLongText)->Unit(benchmark::kMillisecond)->Iterations(200);
