// A throwaway assets folder for framework tests: files written into a fresh temporary folder,
// an AssetDatabase over it, and the framework's components registered.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/component_registry.h"
#include "engine/core/engine.h"
#include "framework/register_components.h"
#include "support/temp_dir.h"

namespace fwtest {

class TempAssets {
  public:
    explicit TempAssets(engine::Engine& engine) {
        db_ = std::make_unique<engine::AssetDatabase>(root_.path());
        engine.SetAssets(db_.get());
        corvant::plinth::RegisterFrameworkComponents(engine::ComponentRegistry::Global());
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& path, const std::string& text) { root_.Write(path, text); }
    engine::AssetDatabase& db() { return *db_; }

  private:
    test_support::TempDir root_;
    std::unique_ptr<engine::AssetDatabase> db_;
};

}  // namespace fwtest
