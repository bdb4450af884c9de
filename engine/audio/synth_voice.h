// SynthVoice: one synthesizer voice as designers describe it in sound and music recipes (a
// waveform, an envelope, a pitch sweep, vibrato and two gentle filters), and the note renderer
// that every synthesized clip is built from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"

namespace engine {

enum class Waveform { Sine = 0, Square = 1, Triangle = 2, Saw = 3, Noise = 4 };

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    // Share of each period a square wave spends high.
    float duty = 0.5f;
    // Envelope, seconds and a level: rise to full, fall to `sustain`, hold while the note is held,
    // then fall to silence. Attack and release never go below 1 ms, so no note starts or ends
    // with a click.
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
    float volume = 1.0f;
    // Pitch glide in semitones over `sweepTime` seconds (0: over the whole note).
    float sweep = 0.0f;
    float sweepTime = 0.0f;
    // Vibrato depth in semitones and rate in Hz.
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.0f;
    // Two-pole low-pass and high-pass corners in Hz (0: off).
    float lowpass = 0.0f;
    float highpass = 0.0f;

    // Reads or writes the voice's fields into the current object, checking ranges when loading.
    void DescribeVoice(Fields& f);
    // Seconds the note sounds in all when held for `gate` seconds.
    float NoteLength(float gate) const;
};

// Adds one note of `voice` at `frequency` Hz, held for `gate` seconds, into `out` (mono, `rate`
// frames per second) starting at frame `start`. With `wrap` the note continues from the start of
// `out` when it runs past the end, which makes loops seamless; otherwise it is cut at the end.
// `seed` drives the noise waveform so that renders are reproducible.
void RenderNote(const SynthVoice& voice, float frequency, float gate, int rate,
                std::span<float> out, std::size_t start, bool wrap, uint32_t seed);

// Frequency of a note name such as "A4", "C#5", "Bb3" (A4 = 440 Hz); false when it is not one.
bool NoteFrequency(std::string_view name, float& hz);

// Scales `samples` down so that no sample exceeds `ceiling` in magnitude (louder passages only).
void LimitPeak(std::span<float> samples, float ceiling);
// The ceiling rendered clips are scaled to: headroom left when a loud recipe is scaled down.
inline constexpr float kPeakCeiling = 0.95f;

// Reads a float field and rejects it (naming the field) when `ok` is false.
template <class Ok>
void CheckedField(Fields& f, const char* name, float& value, Ok ok, const char* expected);

template <class Ok>
void CheckedField(Fields& f, const char* name, float& value, Ok ok, const char* expected) {
    if (f.Enter(name, false)) {
        f.Visit(value);
        if (f.loading() && !ok(value)) f.Fail("expected " + std::string(expected));
        f.Leave();
    }
}

}  // namespace engine
