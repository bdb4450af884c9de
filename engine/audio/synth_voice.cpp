/*
 * Generates notes sample by sample and adds them to a caller's buffer, so chords and overlapping
 * notes mix by plain summing. For each frame RenderNote works out the envelope, the pitch after
 * sweep and vibrato, the waveform at the current phase, and then the filters. Phase, noise and
 * filter state are local to one call, so notes do not influence each other. Since sums can grow
 * past full scale, LimitPeak is meant to run once the mix is complete.
 */
#include "engine/audio/synth_voice.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kMinEdge = 0.001f;

bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

// Removes the step discontinuity of a naive square or saw at phase 0 (band-limits its edges).
float PolyBlep(float t, float dt) {
    // Here t is the phase and dt the phase step per frame. The correction is nonzero only within
    // one step of the wrap: it nears 1 just before it and starts from -1 just after.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

struct NoiseSource {
    // Must not be 0, because the shifts and xors would then give 0 for good. The result is scaled
    // to the range -1 to 1.
    uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

float OnePoleCoefficient(float corner, int rate) {
    return 1.f - std::exp(-kTwoPi * corner / static_cast<float>(rate));
}

}  // namespace

void SynthVoice::DescribeVoice(Fields& f) {
    f.Enum("wave", wave, {{"sine", 0}, {"square", 1}, {"triangle", 2}, {"saw", 3}, {"noise", 4}});
    CheckedField(
        f, "duty", duty, [](float v) { return v > 0 && v < 1; }, "a duty between 0 and 1");
    CheckedField(f, "attack", attack, NonNegative, "seconds, 0 or more");
    CheckedField(f, "decay", decay, NonNegative, "seconds, 0 or more");
    CheckedField(
        f, "sustain", sustain, [](float v) { return v >= 0 && v <= 1; }, "a level from 0 to 1");
    CheckedField(f, "release", release, NonNegative, "seconds, 0 or more");
    CheckedField(f, "volume", volume, NonNegative, "a volume, 0 or more");
    CheckedField(
        f, "sweep", sweep, [](float v) { return std::isfinite(v) && std::fabs(v) <= 96; },
        "semitones between -96 and 96");
    CheckedField(f, "sweepTime", sweepTime, NonNegative, "seconds, 0 or more");
    CheckedField(f, "vibratoDepth", vibratoDepth, NonNegative, "semitones, 0 or more");
    CheckedField(f, "vibratoRate", vibratoRate, NonNegative, "Hz, 0 or more");
    CheckedField(f, "lowpass", lowpass, NonNegative, "Hz, 0 or more");
    CheckedField(f, "highpass", highpass, NonNegative, "Hz, 0 or more");
}

float SynthVoice::NoteLength(float gate) const {
    // Uses the same lower bounds as RenderNote's total, so the two agree on how long a note lasts.
    return std::max(gate, 0.f) + std::max(release, kMinEdge);
}

void RenderNote(const SynthVoice& v, float frequency, float gate, int rate, std::span<float> out,
                std::size_t start, bool wrap, uint32_t seed) {
    if (out.empty() || rate <= 0) return;
    const float attack = std::max(v.attack, kMinEdge);
    const float decay = std::max(v.decay, 0.f);
    const float release = std::max(v.release, kMinEdge);
    gate = std::max(gate, 0.f);
    const float total = gate + release;
    const float sweepTime = v.sweepTime > 0 ? v.sweepTime : total;
    const std::size_t frames =
        static_cast<std::size_t>(std::ceil(total * static_cast<float>(rate)));
    const float invRate = 1.f / static_cast<float>(rate);
    const float nyquist = 0.5f * static_cast<float>(rate);

    const float lpA = v.lowpass > 0 ? OnePoleCoefficient(std::min(v.lowpass, nyquist), rate) : 0.f;
    const float hpA =
        v.highpass > 0 ? OnePoleCoefficient(std::min(v.highpass, nyquist), rate) : 0.f;
    float lp1 = 0, lp2 = 0, hp1 = 0, hp2 = 0;
    // Setting the lowest bit keeps the state nonzero for whatever seed comes in, including 0.
    NoiseSource noise{seed * 2654435761u | 1u};
    float noiseValue = noise.Next();
    float phase = 0;

    // Level held when the note is let go, where the release starts from.
    auto held = [&](float t) {
        if (t < attack) return t / attack;
        // Without a decay the level drops straight to sustain, which also avoids dividing by zero
        // below.
        if (decay <= 0) return v.sustain;
        float u = std::min((t - attack) / decay, 1.f);
        // The fall is a squared curve, quick at first: with sustain 0.2, halfway through the decay
        // the level is 0.2 + 0.8 * 0.25 = 0.4.
        return v.sustain + (1.f - v.sustain) * (1.f - u) * (1.f - u);
    };
    // A note let go during its attack releases from the level reached, not from full: a gate of 2
    // ms with a 5 ms attack starts the release at 0.4, so there is no jump.
    const float releaseFrom = held(gate);

    for (std::size_t i = 0; i < frames; ++i) {
        std::size_t index = start + i;
        if (index >= out.size()) {
            if (!wrap) break;
            // The modulo also covers a note longer than the buffer, which wraps several times and
            // adds onto itself.
            index %= out.size();
        }
        const float t = static_cast<float>(i) * invRate;
        float env;
        if (t < gate) {
            env = held(t);
        } else {
            float u = std::min((t - gate) / release, 1.f);
            env = releaseFrom * (1.f - u) * (1.f - u);
        }

        // The glide stops at its full amount: a sweep of 12 over 0.2 s is 6 semitones up at 0.1 s,
        // a factor of about 1.414, and stays at 12 after 0.2 s.
        float semis = v.sweep * std::min(t / sweepTime, 1.f);
        if (v.vibratoDepth > 0) semis += v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t);
        const float hz = frequency * std::exp2(semis / 12.f);
        const float dt = std::min(hz * invRate, 1.f);

        float s;
        switch (v.wave) {
            case Waveform::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square: {
                s = phase < v.duty ? 1.f : -1.f;
                s += PolyBlep(phase, dt);
                // Shifts the phase so the falling edge at duty lands on 0, where PolyBlep expects
                // a jump; that edge goes down, hence the subtraction.
                float shifted = phase + 1.f - v.duty;
                s -= PolyBlep(shifted - std::floor(shifted), dt);
                break;
            }
            case Waveform::Triangle:
                // Runs from -1 at phase 0 to 1 at 0.5 and back, without jumps, so it needs no edge
                // correction.
                s = 1.f - 4.f * std::fabs(phase - 0.5f);
                break;
            case Waveform::Saw:
                s = 2.f * phase - 1.f - PolyBlep(phase, dt);
                break;
            case Waveform::Noise:
            default:
                s = noiseValue;
                break;
        }
        phase += dt;
        if (phase >= 1.f) {
            phase -= std::floor(phase);
            // Noise takes a new value once per period, so the note's frequency sets its
            // coarseness: at 441 Hz and 44100 frames per second a value lasts about 100 frames.
            if (v.wave == Waveform::Noise) noiseValue = noise.Next();
        }

        if (lpA > 0) {
            lp1 += lpA * (s - lp1);
            lp2 += lpA * (lp1 - lp2);
            s = lp2;
        }
        if (hpA > 0) {
            // Each stage tracks the slow part of the signal and subtracts it, which leaves the
            // high part.
            hp1 += hpA * (s - hp1);
            float x = s - hp1;
            hp2 += hpA * (x - hp2);
            s = x - hp2;
        }
        out[index] += s * env * v.volume;
    }
}

bool NoteFrequency(std::string_view name, float& hz) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return false;
    char letter = name[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return false;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so "C#", "C10" and "C-1" are refused, and hz is left
    // untouched.
    if (i >= name.size() || name.size() - i > 1) return false;
    if (name[i] < '0' || name[i] > '9') return false;
    int octave = name[i] - '0';
    // C4 gives 12 * 5 + 0 = 60, nine semitones below A4 at 69, or about 261.6 Hz. Accidentals may
    // cross the octave: Cb4 gives 59, the same as B3.
    int midi = 12 * (octave + 1) + semitone;
    hz = 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
    return true;
}

void LimitPeak(std::span<float> samples, float ceiling) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Quiet or silent buffers stay as they are, which also rules out a division by zero. A peak of
    // 1.9 with a ceiling of 0.95 halves all samples.
    if (peak <= ceiling || peak <= 0) return;
    const float k = ceiling / peak;
    for (float& s : samples) s *= k;
}

}  // namespace engine
