// ClipCache: synthesized clips kept as files in a folder (the desktop game's data folder), so that
// every start after the first reads a clip's samples instead of synthesizing them again. A file is
// named after the hash of its clip's recipe (AudioClip::recipeHash), so a changed recipe misses
// and is synthesized and stored anew. A file holds a header (magic, recipe hash, sample count,
// checksum of the samples) and the float samples as the synthesis made them; one that does not
// match in every part is ignored and written again, so a damaged file never plays. Files are
// written to a temporary name and renamed into place: a reader sees the old file or the new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace engine {

class ClipCache {
  public:
    explicit ClipCache(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }
    // The file of the recipe `key`.
    std::filesystem::path FileFor(uint64_t key) const;
    // The samples stored for `key` when its file is intact and holds exactly `count` samples.
    bool Load(uint64_t key, std::size_t count, std::vector<float>& out) const;
    // Stores the samples of `key`. A failure is logged (once) and otherwise ignored: without the
    // file the clip is synthesized again at the next start.
    void Store(uint64_t key, std::span<const float> samples);

    // Bump when the synthesis changes what a recipe sounds like: every cached clip then misses.
    static constexpr uint32_t kSynthesisVersion = 1;

  private:
    std::filesystem::path folder_;
    bool warned_ = false;
};

}  // namespace engine
