/*
 * Builds a tree of volume groups from the mixer asset and lets named parameters change the groups'
 * volumes while the game runs. Describe fills plain specs, and Validate turns them into linked
 * groups and then parameters, which need the groups to exist. A parameter stores no current value:
 * it points at its group, whose volume_ is the one shared state that SetFloat writes and
 * EffectiveGain reads. VisitField converts between a group reference and its text form in other
 * assets.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/asset_database.h"
#include "engine/core/errors.h"

namespace engine {

float DecibelsToGain(float db) {
    // Written as a negated comparison so that NaN also ends up silent. Otherwise 0 dB gives 1, -20
    // dB gives 0.1, and values above 20 dB are held at a gain of 10.
    if (!(db > kSilentDecibels)) return 0.f;
    return std::pow(10.f, std::min(db, kMaxDecibels) / 20.f);
}

// Walks up to the master and multiplies, which amounts to adding decibels: -20 dB inside a -20 dB
// parent gives 0.01. One silent group on the way silences everything below it. Nothing is cached,
// so a changed parameter counts from the next call.
float AudioMixerGroup::EffectiveGain() const {
    float g = 1.f;
    for (const AudioMixerGroup* p = this; p; p = p->parent_) g *= DecibelsToGain(p->volume_);
    return g;
}

void AudioMixer::GroupSpec::Describe(Fields& f) {
    f.Required("name", name);
    if (f.Enter("volume", false)) {
        f.Visit(volume);
        if (f.loading() && !(volume >= kSilentDecibels && volume <= kMaxDecibels))
            f.Fail("expected decibels from -80 to 20");
        f.Leave();
    }
    f("children", children);
}

void AudioMixer::ParameterSpec::Describe(Fields& f) {
    f.Required("name", name);
    f.Required("group", group);
}

void AudioMixer::Describe(Fields& f) {
    f("master", masterSpec_);
    f("parameters", parameterSpecs_);
}

// Adds a group before its children, which makes the master the first entry, as master() expects.
// Names must be unique in the whole mixer, not just among siblings, because references and
// parameters find a group by name alone.
void AudioMixer::Build(const GroupSpec& desc, AudioMixerGroup* parent, const std::string& pointer) {
    if (desc.name.empty()) throw AssetError(assetPath(), pointer + "/name", "a group needs a name");
    if (FindGroup(desc.name))
        throw AssetError(assetPath(), pointer + "/name",
                         "a second group named \"" + desc.name + "\"");
    auto g = std::make_unique<AudioMixerGroup>();
    g->name_ = desc.name;
    g->parent_ = parent;
    g->mixer_ = this;
    g->volume_ = desc.volume;
    // The group lives on the heap, so this pointer stays good while groups_ grows; children and
    // parameters keep such pointers.
    AudioMixerGroup* raw = g.get();
    groups_.push_back(std::move(g));
    for (std::size_t i = 0; i < desc.children.size(); ++i)
        Build(desc.children[i], raw, pointer + "/children/" + std::to_string(i));
}

void AudioMixer::Validate() {
    groups_.clear();
    parameters_.clear();
    Build(masterSpec_, nullptr, "/master");
    for (std::size_t i = 0; i < parameterSpecs_.size(); ++i) {
        const ParameterSpec& p = parameterSpecs_[i];
        const std::string at = "/parameters/" + std::to_string(i);
        if (FindParameter(p.name))
            throw AssetError(assetPath(), at + "/name",
                             "a second parameter named \"" + p.name + "\"");
        AudioMixerGroup* g = FindGroup(p.group);
        if (!g) throw AssetError(assetPath(), at + "/group", "no group named \"" + p.group + "\"");
        // The volume from the asset is remembered as the value ClearFloat goes back to.
        parameters_.push_back({p.name, g, g->volume_});
    }
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name_ == name) return g.get();
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) const {
    for (const Parameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    // clamp would let NaN through, so it is refused first. An unknown name has already returned
    // false by then, whatever the value.
    if (!std::isfinite(value))
        throw InvalidOperationError("mixer parameter " + std::string(name) + " cannot be set to " +
                                    std::to_string(value));
    p->group->volume_ = std::clamp(value, kSilentDecibels, kMaxDecibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    // Reads the group itself, so this is the clamped value: after setting 30 it gives 20. Two
    // parameters on one group see each other's changes.
    value = p->group->volume_;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
    const Parameter* p = FindParameter(name);
    if (!p) return false;
    p->group->volume_ = p->initial;
    return true;
}

// When saving, an empty reference is written as empty text, and loading turns empty text back into
// an empty reference. The checks below count on Fail not returning.
void VisitField(Fields& f, AudioMixerGroupRef& ref) {
    std::string text;
    if (!f.loading()) {
        if (ref) text = "asset:" + ref.mixer()->assetPath() + "#" + ref->name();
        f.Visit(text);
        return;
    }
    f.Visit(text);
    if (text.empty()) {
        ref = {};
        return;
    }
    constexpr std::string_view kPrefix = "asset:";
    // The last '#' splits the text: "asset:audio/main.mixer.json#Music" gives the path
    // "audio/main.mixer.json" and the group "Music".
    const std::size_t hash = text.rfind('#');
    if (text.rfind(kPrefix, 0) != 0 || hash == std::string::npos || hash + 1 == text.size())
        f.Fail("expected a mixer group written \"asset:<mixer file>#<group name>\"");
    if (!f.assets()) f.Fail("mixer group references need an asset database");
    std::string path = text.substr(kPrefix.size(), hash - kPrefix.size());
    std::string group = text.substr(hash + 1);
    auto mixer = f.assets()->Load<AudioMixer>(path);
    AudioMixerGroup* g = mixer->FindGroup(group);
    if (!g) f.Fail("the mixer " + path + " has no group named \"" + group + "\"");
    // The reference shares ownership of the mixer, which owns the group that g points to.
    ref = AudioMixerGroupRef(std::move(mixer), g);
}

}  // namespace engine
