/*
 * Makes an empty directory under the system temp path, named after the process id and the running
 * test, and deletes it on destruction; copying is disabled so that one object owns the folder.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder {
  public:
    TempFolder() {
        // Null when no test is running, in which case the name ends in "test".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "engine-io-" + std::to_string(::getpid()) + "-" +
                           (info ? std::string(info->test_suite_name()) + "." + info->name()
                                 : std::string("test"));
        // Parameterised tests have slashes in their names, which would turn one folder into
        // several nested ones.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears leftovers from an earlier process that had the same id.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // This overload reports errors through ec; an exception leaving a destructor would end the
        // program.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace engine::testing
