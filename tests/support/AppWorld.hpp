#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/Boot.hpp"
#include "framework/Trace.hpp"
#include "framework/data/Data.hpp"
#include "framework/utils/LocalStoreUtil.hpp"
#include "portal/Admobad.hpp"
#include "runtime/base/Log.hpp"
#include "runtime/services/RuntimeInfo.hpp"
#include "runtime/services/System.hpp"
#include "runtime/storage/SharedObject.hpp"
#include "runtime/time/Runtime.hpp"
#include "support/FrameKitReset.hpp"

namespace apptest {

/// A fresh run of the program on the virtual clock, with its own storage folder and every shared
/// service as a new run finds it. `log` captures the program's log output.
class AppWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("vf-app-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        rt::SharedObject::setFolder(folder);
        rt::System::resetRecords();
    }
    void TearDown() override {
        // The sound players, the frame clock with its timers and effects, the ad banner, open stores and
        // playing sounds end with the runtime; what follows lives outside it.
        root.reset();
        vftest::resetFrameKit();
        framework::data::Data::reset();
        framework::LocalStoreUtil::reset();
        portal::Admobad::admoberr = 0;
        rt::RuntimeInfo::reset();
        rt::System::resetRecords();
        framework::HideConsole = false;
        std::filesystem::remove_all(folder);
    }

    std::shared_ptr<app::Root> start() {
        root = app::startRoot(runtime.stage());
        return root;
    }

    std::filesystem::path folder;
    rt::LogCapture log;
    rt::Runtime runtime;
    std::shared_ptr<app::Root> root;
};

}  // namespace apptest
