/*
 * Creates the portal widgets by class name through the class registry, as clips of the library do,
 * and checks how their editor parameters are applied or refused. The classes must be registered
 * before the lookup. A factory takes either a bare clip definition or a WidgetArgument that adds
 * parameters as text, and a wrong one raises an rt::ArgumentError that begins with the class name.
 */
#include <gtest/gtest.h>

#include "portal/display/ExtButton.hpp"
#include "portal/display/Logo.hpp"
#include "portal/display/PortalClasses.hpp"
#include "portal/display/TranText.hpp"
#include "runtime/base/Errors.hpp"
#include "runtime/display/Sprite.hpp"
#include "runtime/registry/Registry.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/PortalWorld.hpp"

namespace portal {
namespace {

// Makes one frame per label, each with a box of 300 by 60. Both sizes enter the expected scale of
// the logo.
rt::ClipDefinitionPtr clip(std::vector<std::string> labels) {
    auto def = std::make_shared<rt::ClipDefinition>();
    for (auto& label : labels) {
        rt::FrameDefinition frame;
        frame.label = label;
        frame.children.push_back({1, "", [] {
                                      auto art = std::make_shared<rt::Sprite>();
                                      art->graphics().beginFill(0);
                                      art->graphics().drawRect(0, 0, 300, 60);
                                      return art;
                                  }});
        def->frames.push_back(std::move(frame));
    }
    return def;
}

// Takes the same route as the library, by name and with an untyped argument, so the factory's own
// checks on the argument's type are exercised too.
std::shared_ptr<rt::DisplayObject> make(const std::string& name, std::any argument) {
    return rt::ClassRegistry::instance().get(name).factory(argument);
}

TEST(PortalClasses, ClipsOfTheLibraryMakeWidgetsWithTheirEditorParameters) {
    rt::Runtime runtime;
    testing::PortalWorld world;
    world.select("family", "en_us");
    registerPortalClasses();
    auto& classes = rt::ClassRegistry::instance();
    for (const char* name : {"portal.Logo", "portal.TranText", "portal.ExtButton"})
        EXPECT_TRUE(classes.isA(name, "portal.AbstractBindingDisplay")) << name;

    auto logo = std::dynamic_pointer_cast<Logo>(
        make("portal.Logo",
             WidgetArgument{clip({"www.zidazo-family.example"}),
                            {{"maxWidth", "60"}, {"alignHorizontal", "Left"}, {"position", "menu"}}}));
    ASSERT_TRUE(logo);
    // The fit happens on arrival at the stage, so the scale and position are read after this.
    runtime.stage().addChild(logo);
    // A maxWidth of 60 over art 300 wide gives 0.2, and the height becomes 12, which is within the
    // limit. Left puts x at 0.
    EXPECT_DOUBLE_EQ(logo->getChildAt(0)->scaleX(), 0.2);
    EXPECT_DOUBLE_EQ(logo->getChildAt(0)->x(), 0);

    // A clip definition without parameters is accepted as well.
    auto text = std::dynamic_pointer_cast<TranText>(make("portal.TranText", clip({"", "", ""})));
    EXPECT_TRUE(text);
    auto button = std::dynamic_pointer_cast<ExtButton>(
        make("portal.ExtButton", WidgetArgument{clip({"", "", ""}), {{"type", "thisgame"}}}));
    EXPECT_TRUE(button);

    struct Bad {
        std::string name;
        std::any argument;
        std::string message;
    };
    // Parameter names are matched exactly, so "maxwidth" is unknown. A number must fill the whole
    // text, which rules out "40px", and be finite, which rules out "nan" and "inf" although common
    // number parsers read them. An empty argument and one of the wrong type get different
    // messages.
    const std::vector<Bad> bad = {
        {"portal.Logo", WidgetArgument{clip({"h"}), {{"maxwidth", "60"}}},
         "portal.Logo has no parameter maxwidth"},
        {"portal.Logo", WidgetArgument{clip({"h"}), {{"maxHeight", "40px"}}},
         "portal.Logo: maxHeight is not a number: \"40px\""},
        {"portal.Logo", WidgetArgument{clip({"h"}), {{"maxWidth", "nan"}}},
         "portal.Logo: maxWidth is not a number: \"nan\""},
        {"portal.Logo", WidgetArgument{clip({"h"}), {{"maxHeight", "inf"}}},
         "portal.Logo: maxHeight is not a number: \"inf\""},
        {"portal.TranText", WidgetArgument{clip({""}), {{"change", "yes"}}},
         "portal.TranText: change is not true or false: \"yes\""},
        {"portal.TranText", std::any{}, "portal.TranText needs the clip it shows"},
        {"portal.ExtButton", std::any{42}, "portal.ExtButton takes a clip definition and editor parameters"},
    };
    for (const auto& b : bad) {
        try {
            (void)make(b.name, b.argument);
            // A factory that accepts the argument would otherwise pass in silence; the text tells
            // which case it was.
            ADD_FAILURE() << b.message;
        } catch (const rt::ArgumentError& e) {
            EXPECT_EQ(e.what(), b.message);
        }
    }
}

}  // namespace
}  // namespace portal
