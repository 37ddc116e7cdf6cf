#include "app/Trace.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Global.hpp"
#include "framework/view/Global.hpp"
#include "runtime/base/Log.hpp"

namespace app {
namespace {

// The root writes these names from the app layer; they must be the framework's own, not copies.
TEST(AppNames, AreTheFrameworksLogFilterAndFlags) {
    rt::LogCapture log;
    HideConsole = std::vector<std::string>{"|MLC|"};
    framework::Trace("||MLC||", "hidden");
    Trace("||MFW||", "shown");
    HideConsole = false;
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"|MFW|shown"}));

    Global::preScn = 2;
    EXPECT_EQ(framework::Global::preScn, 2);
    Global::preScn = 0;
}

}  // namespace
}  // namespace app
