// A throwaway assets folder for framework tests: files written into a fresh temporary folder,
// an AssetDatabase over it, and the framework's components registered.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "framework/register_components.h"

namespace fwtest {

class TempAssets {
  public:
    explicit TempAssets(engine::Engine& engine) {
        static std::atomic<int> counter{0};
        // The process id keeps test programs that run side by side apart, and the counter
        // separates fixtures within one process: process 4242 gets names ending in 4242_0, then
        // 4242_1.
        root_ = std::filesystem::temp_directory_path() /
                ("tessel_fw_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // A process id can be reused, so files left by an earlier run are cleared first.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        db_ = std::make_unique<engine::AssetDatabase>(root_);
        // The engine gets a plain pointer; the database itself lives only as long as this object.
        engine.SetAssets(db_.get());
        corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
    }
    ~TempAssets() {
        // The error code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& path, const std::string& text) {
        auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(full, std::ios::binary) << text;
    }
    engine::AssetDatabase& db() { return *db_; }

  private:
    std::filesystem::path root_;
    std::unique_ptr<engine::AssetDatabase> db_;
};

}  // namespace fwtest
