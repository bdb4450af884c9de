// Helpers of the fuzz harnesses: a scratch assets folder that mirrors the shipped assets (each
// entry linked) beside "fuzz/", where a harness writes its input, so references from the input
// to shipped assets resolve.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace fuzz {

inline const std::filesystem::path& ScratchAssets() {
    // Removed when the harness exits.
    static const test_support::TempDir scratch;
    static const bool filled = [] {
        namespace fs = std::filesystem;
        for (const auto& e : fs::directory_iterator(TESSEL_SOURCE_ASSETS))
            fs::create_symlink(e.path(), scratch.path() / e.path().filename());
        return fs::create_directory(scratch.path() / "fuzz");
    }();
    (void)filled;
    return scratch.path();
}

// Writes the input as `name` inside "fuzz/" of the scratch folder; returns its asset path.
inline std::string WriteInput(const std::string& name, const uint8_t* data, std::size_t size) {
    std::ofstream(ScratchAssets() / "fuzz" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "fuzz/" + name;
}

inline std::string Text(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
