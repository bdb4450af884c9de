/*
 * Reads 16-bit PCM wave files into memory and measures the loudness of a stretch of them, so that
 * tests can check recorded sound by number.
 */
#include "support/wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace test_support {

bool ReadWave(const std::filesystem::path& path, Wave& w) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
    // Stays 0 until a format chunk is read, so a data chunk that comes first makes the read fail.
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        const char* body = &bytes[at + 8];
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            uint16_t ch, b;
            uint32_t r;
            std::memcpy(&ch, body + 2, 2);
            std::memcpy(&r, body + 4, 4);
            std::memcpy(&b, body + 14, 2);
            w.channels = ch;
            w.rate = static_cast<int>(r);
            bits = b;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // The writer may leave the size open when it is stopped; take what is there.
            std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            w.samples.resize(n);
            std::memcpy(w.samples.data(), body, n * 2);
            return bits == 16 && w.channels >= 1;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return false;
}

// Times are in seconds and the end is cut to the recording's length; an empty stretch gives -1,
// which no real level can be.
double Rms(const Wave& w, double from, double to) {
    const std::size_t frames = w.samples.size() / static_cast<std::size_t>(w.channels);
    std::size_t a = static_cast<std::size_t>(from * w.rate),
                b = std::min(frames, static_cast<std::size_t>(to * w.rate));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        // Takes the first channel of each frame, scaled so that 16384 becomes 0.5.
        double s = w.samples[i * static_cast<std::size_t>(w.channels)] / 32768.0;
        sum += s * s;
    }
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : -1;
}

}  // namespace test_support
