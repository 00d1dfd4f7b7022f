/*
 * Gives each instance its own empty folder under the system temp directory, tied to the object's
 * lifetime.
 */
#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Testing {

// A fresh folder for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static std::atomic<int> counter{0};
        // The pid separates concurrent processes, the counter instances within one: pid 812 gets
        // 812-0, then 812-1.
        _path = std::filesystem::temp_directory_path() /
                ("timbercrew-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Pids get reused, so an earlier run's leftovers may be here.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy's destructor would delete the folder still in use.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
