/*
 * Stores each clip as one file, a fixed header followed by raw samples, and reads it back only if
 * size, header and checksum all agree. Store writes a temporary file and renames it last, so Load
 * never meets a half-written file under the final name.
 */
#include "engine/audio/clip_cache.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"

#include <unistd.h>

namespace engine {

namespace {

constexpr char kMagic[8] = {'T', 'S', 'L', 'C', 'L', 'I', 'P', '1'};

struct Header {
    char magic[8];
    uint64_t key;
    uint64_t count;
    uint64_t checksum;
};
// The struct is written to disk as it lies in memory, so its layout is the file format; four
// 8-byte fields leave no padding.
static_assert(sizeof(Header) == 32);

// FNV-1a over whole samples rather than bytes: a music loop holds megabytes.
uint64_t Checksum(std::span<const float> samples) {
    uint64_t h = 1469598103934665603ULL;
    for (float f : samples) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 1099511628211ULL;
    }
    return h;
}

}  // namespace

ClipCache::ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ClipCache::FileFor(uint64_t key) const {
    char name[32];
    // Sixteen hex digits with leading zeros: key 0x2a gives 000000000000002a.clip.
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(key));
    return folder_ / name;
}

bool ClipCache::Load(uint64_t key, std::size_t count, std::vector<float>& out) const {
    const std::filesystem::path path = FileFor(key);
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // For 1000 samples the file must have 32 + 4000 = 4032 bytes, so a cut-off file is turned away
    // before anything is allocated.
    if (ec || size != sizeof(Header) + count * sizeof(float)) return false;
    std::ifstream in(path, std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.count != count)
        return false;
    // A miss before this point leaves the caller's vector untouched; a later one empties it.
    out.resize(count);
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count * sizeof(float))) ||
        Checksum(out) != h.checksum) {
        out.clear();
        return false;
    }
    return true;
}

void ClipCache::Store(uint64_t key, std::span<const float> samples) {
    const std::filesystem::path path = FileFor(key);
    std::filesystem::path temp = path;
    temp += ".tmp" + std::to_string(::getpid());  // each writing process its own
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.count = samples.size();
    h.checksum = Checksum(samples);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    bool ok = !ec;
    if (ok) {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size_bytes()));
        // Closing flushes the buffer, so a late write error, such as a full disk, shows in the
        // stream state before the rename.
        out.close();
        ok = static_cast<bool>(out);
    }
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (ok) return;
    std::filesystem::remove(temp, ec);
    if (!warned_)
        Log::Warning("Cannot keep synthesized sounds in {0}: they are synthesized at every start",
                     folder_.string());
    warned_ = true;
}

}  // namespace engine
