/*
 * Locates the platform's data folder and moves whole files between disk and strings, turning
 * failures into exceptions.
 */
#include "framework/data/easy_json_asset.h"

#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/platform.h"

namespace corvant::plinth::data::easy_json_detail {

std::string DataFolder() {
    engine::Platform* platform =
        engine::Engine::HasCurrent() ? engine::Engine::Current().platform() : nullptr;
    std::string folder = platform ? platform->DataFolder() : std::string();
    // A missing engine, a missing platform and an empty folder name all end up here.
    if (folder.empty())
        throw engine::InvalidOperationError("no application-data folder for JSON data assets");
    return folder;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw engine::AssetError(path, "", "cannot be read");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes buffered text, so a write that fails only at this point still shows in the
    // stream state tested next.
    out.close();
    if (!out) throw engine::Error("could not write " + path);
}

}  // namespace corvant::plinth::data::easy_json_detail
