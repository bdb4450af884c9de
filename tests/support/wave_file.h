// Reading back what OpenAL Soft's wave-file output wrote: 16-bit PCM samples and their level.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace test_support {

struct Wave {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved
};

// False when the file is not a 16-bit PCM RIFF wave.
bool ReadWave(const std::filesystem::path& path, Wave& w);
// Root mean square of the first channel over [from, to) seconds, full scale = 1; -1 when the
// range holds no samples.
double Rms(const Wave& w, double from, double to);

}  // namespace test_support
