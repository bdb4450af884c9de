// Helpers of the fuzz harnesses: a scratch assets folder that mirrors the shipped assets (each
// entry linked) beside "fuzz/", where a harness writes its input, so references from the input
// to shipped assets resolve.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& ScratchAssets() {
    static const std::filesystem::path root = [] {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "tessel-fuzz-XXXXXX").string();
        const fs::path dir = ::mkdtemp(pattern.data());
        for (const auto& e : fs::directory_iterator(TESSEL_SOURCE_ASSETS))
            fs::create_symlink(e.path(), dir / e.path().filename());
        fs::create_directory(dir / "fuzz");
        static const std::string keep = dir.string();
        std::atexit([] { fs::remove_all(keep); });
        return dir;
    }();
    return root;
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
