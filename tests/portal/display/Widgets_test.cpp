/*
 * Exercises the three widgets on a running stage: Logo picks a frame by host, TranText by language
 * number, and ExtButton by the state of the pointer. Widgets read the selected row when they reach
 * the stage, and Logo and TranText read it again when the Dispatcher signals a language change.
 * Logo and ExtButton also open tagged addresses, which the test world records. Creation, arrival
 * and removal are announced through BindingDisplayManager, and a widget that has been removed does
 * not come back to life.
 */
#include <gtest/gtest.h>

#include "portal/display/AbstractBindingDisplay.hpp"
#include "portal/display/BindingDisplayEvent.hpp"
#include "portal/display/BindingDisplayManager.hpp"
#include "portal/display/Dispatcher.hpp"
#include "portal/display/ExtButton.hpp"
#include "portal/display/Logo.hpp"
#include "portal/display/TranText.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

// These equal the hosts of the family rows en_us and de in the shipped table. Logo looks for a
// frame with the row's host as label, so they must follow the table.
const std::string kUsHost = "www.zidazo-family.example";
const std::string kDeHost = "de.zidazo-family.example";

// Returns a factory instead of an object, so each frame that uses it can create its own art. The
// sizes are captured by value because the factory outlives this call. If wh is given, a
// transparent child of that name is added, and the logo then fits by its size instead of the drawn
// one.
std::function<std::shared_ptr<rt::DisplayObject>()> box(double w, double h,
                                                        std::optional<std::pair<double, double>> wh = {}) {
    return [=] {
        auto art = std::make_shared<rt::Sprite>();
        art->graphics().beginFill(0xcc3300);
        art->graphics().drawRect(0, 0, w, h);
        art->graphics().endFill();
        if (wh) {
            auto sizing = std::make_shared<rt::Sprite>();
            sizing->setName("wh");
            sizing->graphics().beginFill(0, 0);
            sizing->graphics().drawRect(0, 0, wh->first, wh->second);
            art->addChild(sizing);
        }
        return art;
    };
}

/// A logo clip: frame 1 ("other.example") with "displayArea_mc", then one frame per given host.
rt::ClipDefinitionPtr logoClip(std::function<std::shared_ptr<rt::DisplayObject>()> art,
                               std::vector<std::string> hosts = {kUsHost, kDeHost}, bool displayArea = true) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->className = "Logo";
    // Frame 1 takes index 0, so hosts[i] sits at index i + 1 and is frame i + 2: with the default
    // hosts, kDeHost is frame 3.
    def->frames.resize(1 + hosts.size());
    def->frames[0].label = "other.example";
    def->frames[0].children.push_back({1, "", box(10, 10), 0, 0});
    // This 200 by 50 area is the box in which the logo is aligned, and it caps the maximum width
    // and height.
    if (displayArea) def->frames[0].children.push_back({2, "displayArea_mc", box(200, 50), 0, 0});
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        def->frames[i + 1].label = hosts[i];
        def->frames[i + 1].children.push_back({int(10 + i), "", art, 0, 0});
    }
    return def;
}

// Frames carry no labels and look alike, so tests tell them apart by number. The 60 by 20 box
// gives the pointer something to hit.
rt::ClipDefinitionPtr numberedClip(int frames) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->frames.resize(frames);
    for (auto& f : def->frames) {
        f.art.beginFill(0x3366cc);
        f.art.drawRect(0, 0, 60, 20);
    }
    return def;
}

class WidgetWorld : public ::testing::Test {
  protected:
    WidgetWorld() : world("www.games-site.example") { world.select("family", "en_us"); }
    rt::Runtime runtime;
    testing::PortalWorld world;
};

// One fitting case: the drawn size, an optional "wh" size and settings, then the expected scale k,
// position x and y, and fitted size w and h. The last two are the size used for fitting times k,
// so with "wh" they do not follow artW and artH.
struct Fit {
    std::string what;
    double artW, artH;
    std::optional<std::pair<double, double>> wh;
    std::function<void(Logo&)> configure;
    double k, x, y, w, h;
};

TEST_F(WidgetWorld, LogoFitsTheArtOfItsHostIntoItsBox) {
    // The scale is the smaller of maximum width over width and maximum height over height, with
    // limits of 150 and 40 by default. For 300 by 60 that is min(0.5, 0.667) = 0.5, giving 150 by
    // 30, centred at (200 - 150) / 2 = 25 and (50 - 30) / 2 = 10. With "wh" at 200 by 50 it is
    // min(0.75, 0.8) = 0.75.
    const std::vector<Fit> cases = {
        {"300x60", 300, 60, {}, {}, 0.5, 25, 10, 150, 30},
        {"100x100", 100, 100, {}, {}, 0.4, 80, 5, 40, 40},
        {"50x10 scaled up", 50, 10, {}, {}, 3, 25, 10, 150, 30},
        {"wh 200x50", 300, 60, std::make_pair(200.0, 50.0), {}, 0.75, 25, 6.25, 150, 37.5},
        {"maxWidth 500 clamps to 200", 100, 10, {}, [](Logo& l) { l.setMaxWidth(500); }, 2, 0, 15, 200, 20},
        {"maxWidth -5 clamps to 0", 300, 60, {}, [](Logo& l) { l.setMaxWidth(-5); }, 0, 100, 25, 0, 0},
        {"maxHeight 80 clamps to 50", 10, 100, {}, [](Logo& l) { l.setMaxHeight(80); }, 0.5, 97.5, 0, 5, 50},
        {"Right", 300, 60, {}, [](Logo& l) { l.setAlignHorizontal("Right"); }, 0.5, 50, 10, 150, 30},
        {"Left Down",
         300,
         60,
         {},
         [](Logo& l) {
             l.setAlignHorizontal("Left");
             l.setAlignVertical("Down");
         },
         0.5,
         0,
         20,
         150,
         30},
        {"Up", 300, 60, {}, [](Logo& l) { l.setAlignVertical("Up"); }, 0.5, 25, 0, 150, 30},
        {"right in lower case leaves x",
         300,
         60,
         {},
         [](Logo& l) { l.setAlignHorizontal("right"); },
         0.5,
         0,
         10,
         150,
         30},
    };
    // A limit outside the area is clamped: 500 becomes 200, so art of 100 by 10 gets min(2, 4) =
    // 2. A limit of -5 becomes 0, which shrinks the art to nothing at the centre. An alignment
    // word in the wrong case matches no rule, so x stays at 0 instead of being centred.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto logo = std::make_shared<Logo>(logoClip(box(c.artW, c.artH, c.wh)));
        // Settings go in before the logo joins the stage, because the fit runs on arrival.
        if (c.configure) c.configure(*logo);
        runtime.stage().addChild(logo);
        ASSERT_EQ(logo->currentFrameLabel(), kUsHost);
        auto art = logo->getChildAt(0);
        EXPECT_DOUBLE_EQ(art->scaleX(), c.k);
        EXPECT_DOUBLE_EQ(art->scaleY(), c.k);
        EXPECT_DOUBLE_EQ(art->x(), c.x);
        EXPECT_DOUBLE_EQ(art->y(), c.y);
        const auto& hit = logo->hitArea();
        EXPECT_NEAR(hit->width(), c.w, 1e-9);
        EXPECT_NEAR(hit->height(), c.h, 1e-9);
        EXPECT_DOUBLE_EQ(hit->x(), c.x);
        EXPECT_DOUBLE_EQ(hit->y(), c.y);
        // The hit area must be the topmost child, above the fitted art.
        EXPECT_EQ(logo->getChildIndex(hit.get()), logo->numChildren() - 1);
        runtime.stage().removeChild(logo.get());
    }
}

TEST_F(WidgetWorld, LogoArtThatIsNotAContainerIsLeftAlone) {
    auto def = std::make_shared<rt::ClipDefinition>();
    def->frames.resize(1);
    def->frames[0].label = kUsHost;
    // A plain DisplayObject is no container, so the fit skips it: it keeps the position 7, 9 from
    // its definition, and the hit area is not sized to it.
    def->frames[0].children.push_back({1, "", [] { return std::make_shared<rt::DisplayObject>(); }, 7, 9});
    auto logo = std::make_shared<Logo>(def);
    runtime.stage().addChild(logo);
    EXPECT_EQ(logo->getChildAt(0)->x(), 7);
    EXPECT_EQ(logo->hitArea()->width(), 10);
}

TEST_F(WidgetWorld, LogoShowsTheHostFrameHidesTheDisplayAreaAndRefitsOnEveryFrame) {
    auto logo = std::make_shared<Logo>(logoClip(box(300, 60)));
    EXPECT_FALSE(logo->getChildByName("displayArea_mc")->visible());
    EXPECT_EQ(logo->currentFrame(), 1);  // nothing happens before the stage
    runtime.stage().addChild(logo);
    EXPECT_EQ(logo->currentFrameLabel(), kUsHost);
    EXPECT_FALSE(logo->isPlaying());

    // The signal follows a new row; entering the frame fits its art.
    world.select("family", "de");
    Dispatcher::langChanged();
    runtime.step();
    EXPECT_EQ(logo->currentFrameLabel(), kDeHost);
    // The de frame brings art of its own that has not been scaled yet, so 0.5 and 25 show that a
    // second fit took place.
    EXPECT_DOUBLE_EQ(logo->getChildAt(0)->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(logo->getChildAt(0)->x(), 25);
}

TEST_F(WidgetWorld, LogoWithoutItsHostStaysPutAndSaysSo) {
    // The clip has no frame for the en_us host and no display area either. The logo must survive
    // both, stay on frame 1 and log the host it looked for.
    auto logo = std::make_shared<Logo>(logoClip(box(300, 60), {kDeHost}, false));
    rt::LogCapture log;
    runtime.stage().addChild(logo);
    EXPECT_EQ(logo->currentFrame(), 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"|MFW|Logo has no frame for the host " + kUsHost});
}

TEST_F(WidgetWorld, LogoClickOpensTheMoreGamesAddressWithItsTag) {
    auto logo = std::make_shared<Logo>(logoClip(box(300, 60)));
    logo->setPosition("menu_logo");
    runtime.stage().addChild(logo);
    // The point is the middle of the 200 by 50 area. The fitted art covers x from 25 to 175 and y
    // from 10 to 40, so the click lands on it.
    runtime.click(100, 25);
    runtime.step();
    ASSERT_EQ(world.navigation->opened.size(), 1u);
    EXPECT_EQ(
        world.navigation->opened[0].first,
        "http://" + kUsHost +
            "/?utm_medium=brandedgames_external&utm_campaign=vellumbra_fizz&utm_source=games-site.example"
            "&utm_content=menu_logo");
}

TEST_F(WidgetWorld, LifeCycleIsAnnouncedAndAWidgetPutBackStaysInert) {
    // Each announcement with the sender's kind and, for the logo, the frame it shows then: arrival is
    // announced before the start, removal before the stop.
    std::vector<std::string> seen;
    // Kept in a variable because the same listener has to be handed back for removal at the end.
    rt::Listener record([&](rt::Event& e) {
        auto& b = rt::eventAs<BindingDisplayEvent>(e);
        auto* logo = dynamic_cast<Logo*>(b.bindingDisplay());
        seen.push_back(b.type() + " " + b.displayType() + (logo ? " " + logo->currentFrameLabel() : ""));
        EXPECT_FALSE(b.bubbles());
        EXPECT_FALSE(b.cancelable());
    });
    auto& manager = BindingDisplayManager::Instance();
    for (const char* type :
         {BindingDisplayEvent::BINDING_DISPLAY_INIT, BindingDisplayEvent::BINDING_DISPLAY_ADDED_TO_STAGE,
          BindingDisplayEvent::BINDING_DISPLAY_REMOVE_TO_STAGE,
          BindingDisplayEvent::BINDING_DISPLAY_DEL_EVENT})
        manager.addEventListener(type, record);

    auto holder = std::make_shared<rt::Sprite>();
    auto logo = std::make_shared<Logo>(logoClip(box(300, 60)));
    holder->addChild(logo);
    // The holder is not on the stage yet, so creation is the single announcement so far.
    EXPECT_EQ(seen, std::vector<std::string>{"BINDING_DISPLAY_INIT Logo other.example"});
    // The logo arrives and leaves through its parent, which must count the same as being added
    // directly.
    runtime.stage().addChild(holder);
    runtime.stage().removeChild(holder.get());
    // The second arrival adds no entry to the list: after the DEL event the widget no longer takes
    // part.
    runtime.stage().addChild(holder);
    EXPECT_EQ(seen, (std::vector<std::string>{"BINDING_DISPLAY_INIT Logo other.example",
                                              "BINDING_DISPLAY_ADDED_TO_STAGE Logo other.example",
                                              "BINDING_DISPLAY_REMOVE_TO_STAGE Logo " + kUsHost,
                                              "BINDING_DISPLAY_DEL_EVENT Logo " + kUsHost}));
    // The same click opens an address on a live logo. Here it must open nothing, and the language
    // signal below must not move the frame, which shows that both kinds of listener are gone.
    runtime.click(100, 25);
    runtime.step();
    EXPECT_TRUE(world.navigation->opened.empty());
    world.select("family", "de");
    Dispatcher::langChanged();
    EXPECT_EQ(logo->currentFrameLabel(), kUsHost);

    seen.clear();
    // The two INIT entries come before the first arrival, so a widget announces itself while it is
    // being built.
    auto text = std::make_shared<TranText>(numberedClip(19));
    auto button = std::make_shared<ExtButton>(numberedClip(3));
    runtime.stage().addChild(text);
    runtime.stage().addChild(button);
    runtime.stage().removeChild(text.get());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "BINDING_DISPLAY_INIT TranText", "BINDING_DISPLAY_INIT ExtButton",
                        "BINDING_DISPLAY_ADDED_TO_STAGE TranText", "BINDING_DISPLAY_ADDED_TO_STAGE ExtButton",
                        "BINDING_DISPLAY_REMOVE_TO_STAGE TranText", "BINDING_DISPLAY_DEL_EVENT TranText"}));

    // The manager is shared by the whole process, and the listener refers to the local list. Left
    // registered, it would write to that list after this test had ended.
    for (const char* type :
         {BindingDisplayEvent::BINDING_DISPLAY_INIT, BindingDisplayEvent::BINDING_DISPLAY_ADDED_TO_STAGE,
          BindingDisplayEvent::BINDING_DISPLAY_REMOVE_TO_STAGE,
          BindingDisplayEvent::BINDING_DISPLAY_DEL_EVENT})
        manager.removeEventListener(type, record);
}

// The base refuses direct construction by throwing, although the three widgets are built on it.
TEST_F(WidgetWorld, TheBaseCannotBeBuiltAsItself) {
    try {
        auto base = std::make_shared<AbstractBindingDisplay>(numberedClip(1));
        ADD_FAILURE() << "built";
    } catch (const rt::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "can't be constructed");
    }
}

TEST_F(WidgetWorld, TranTextShowsTheLanguageOfTheRow) {
    world.select("family", "de");  // language 5
    auto following = std::make_shared<TranText>(numberedClip(19));
    auto fixed = std::make_shared<TranText>(numberedClip(19));
    // Turning change off does not stop the first choice of frame on arrival; it makes the text
    // ignore later language signals. That is why both show frame 5 here and only one moves to 4
    // afterwards.
    fixed->setChange(false);
    runtime.stage().addChild(following);
    runtime.stage().addChild(fixed);
    EXPECT_EQ(following->currentFrame(), 5);
    EXPECT_EQ(fixed->currentFrame(), 5);
    EXPECT_FALSE(fixed->isPlaying());

    world.select("family", "fr");  // language 4
    Dispatcher::langChanged();
    EXPECT_EQ(following->currentFrame(), 4);
    EXPECT_EQ(fixed->currentFrame(), 5);
    world.select("family", "it");  // language 9, by a plain event of the signal's type
    // Listeners are found by the type string, so an ordinary event with that name works as well as
    // langChanged.
    rt::Event signal("languageChanged");
    Dispatcher::dispatcher().dispatchEvent(signal);
    EXPECT_EQ(following->currentFrame(), 9);

    world.select("family", "mx");  // language 19, beyond a 10-frame clip
    auto short10 = std::make_shared<TranText>(numberedClip(10));
    // Starting from a playing frame 3 separates two effects: a language number beyond the last
    // frame leaves the playhead where it is, yet the clip is still stopped.
    short10->gotoAndPlay(3);
    runtime.stage().addChild(short10);
    EXPECT_EQ(short10->currentFrame(), 3);
    EXPECT_FALSE(short10->isPlaying());
}

TEST_F(WidgetWorld, ExtButtonFollowsThePointerAndOpensItsAddress) {
    auto more = std::make_shared<ExtButton>(numberedClip(3));
    EXPECT_EQ(more->currentFrame(), 1);
    EXPECT_FALSE(more->isPlaying());
    auto page = std::make_shared<ExtButton>(numberedClip(3));
    page->setType("thisgame");
    page->setPosition("menu_button");
    // Moves the second button clear of the first, which is 60 wide, so that (10, 10) and (310, 10)
    // each hit one button.
    page->setX(300);
    EXPECT_FALSE(page->mouseChildren());
    EXPECT_TRUE(page->buttonMode());
    runtime.stage().addChild(more);
    runtime.stage().addChild(page);

    // The order matters, since each step starts from the state the last one left: over shows frame
    // 2, pressed 3, released 2 and away 1. Pressing and releasing on the same button also counts
    // as a click, so this sequence opens the first address.
    const std::vector<std::pair<std::function<void()>, int>> pointer = {
        {[&] { runtime.pointerMove(10, 10); }, 2},
        {[&] { runtime.pointerDown(10, 10); }, 3},
        {[&] { runtime.pointerUp(10, 10); }, 2},
        {[&] { runtime.pointerMove(200, 200); }, 1},
    };
    for (const auto& [act, frame] : pointer) {
        act();
        runtime.step();
        EXPECT_EQ(more->currentFrame(), frame);
    }

    runtime.click(310, 10);
    runtime.step();
    const std::string tag =
        "?utm_medium=brandedgames_external&utm_campaign=vellumbra_fizz&utm_source=games-site.example";
    // The first address comes from the untouched button, with its default type and position: the
    // host's front page and "button_preloader". The second uses "thisgame", which leads to the
    // page of the game, and the position set above.
    ASSERT_EQ(world.navigation->opened.size(), 2u);
    EXPECT_EQ(world.navigation->opened[0].first,
              "http://" + kUsHost + "/" + tag + "&utm_content=button_preloader");
    EXPECT_EQ(world.navigation->opened[1].first,
              "http://" + kUsHost + "/game/Vellumbra-Fizz.html" + tag + "&utm_content=menu_button");
}

// Uses no fixture because the runtime has to be destroyed in the middle of the test, while the
// world lives on.
TEST(Widgets, AWidgetThatGoesWhileLiveLeavesNoListenerBehind) {
    testing::PortalWorld world;
    world.select("family", "de");
    {
        rt::Runtime runtime;
        // The stage holds the only references to these widgets, so they are destroyed with the
        // runtime without being removed first.
        runtime.stage().addChild(std::make_shared<TranText>(numberedClip(19)));
        runtime.stage().addChild(std::make_shared<Logo>(logoClip(box(300, 60))));
    }
    EXPECT_FALSE(Dispatcher::dispatcher().hasEventListener(Dispatcher::LANGUAGE_CHANGED));
    // A listener left behind would be called here for a widget that no longer exists.
    Dispatcher::langChanged();
}

}  // namespace
}  // namespace portal
