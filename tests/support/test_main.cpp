#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Saved data of a test run goes to a folder of its own, never the user's: test programs run side
    // by side, and the first to open a storage folder holds it for the rest of its run.
    char pattern[] = "/tmp/vf-tests-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder != nullptr) setenv("XDG_DATA_HOME", folder, 1);
    const int result = RUN_ALL_TESTS();
    if (folder != nullptr) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return result;
}
