// AudioMixer: a data asset holding a tree of mixer groups, each with a volume in decibels, and
// the float parameters it exposes by name, each driving one group's volume. A source routed to a
// group plays at its own volume times the gains of the group and of all the group's parents;
// -80 dB or less is silence. Groups are named in other assets as "asset:<mixer path>#<group>":
//     { "master": { "name": "Master", "children": [ { "name": "SFX" },
//                   { "name": "Music", "children": [ { "name": "Danger", "volume": -80 } ] } ] },
//       "parameters": [ { "name": "DangerBGMVolume", "group": "Danger" } ] }
// The mixer asset is shared by every user of its path, so a parameter set by one is heard by all.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/fields.h"

namespace engine {

class AudioMixer;

// -80 dB and below is silence (gain 0); 0 dB is gain 1.
float DecibelsToGain(float db);
constexpr float kSilentDecibels = -80.f;
constexpr float kMaxDecibels = 20.f;

class AudioMixerGroup {
  public:
    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    AudioMixer& audioMixer() const { return *mixer_; }
    // The group's own volume in dB.
    float volume() const { return volume_; }
    // Linear gain of this group times that of every parent.
    float EffectiveGain() const;

  private:
    friend class AudioMixer;
    std::string name_;
    AudioMixerGroup* parent_ = nullptr;
    AudioMixer* mixer_ = nullptr;
    float volume_ = 0.f;
};

class AudioMixer final : public DataAsset {
  public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    void Describe(Fields& f) override;
    void Validate() override;

    AudioMixerGroup& master() const { return *groups_.front(); }
    AudioMixerGroup* FindGroup(std::string_view name) const;
    std::size_t GroupCount() const { return groups_.size(); }

    // Sets an exposed parameter in dB (clamped to -80..20); false when no parameter has that name.
    // A value that is not a number is an InvalidOperationError.
    bool SetFloat(std::string_view name, float value);
    // The parameter's current value; false when no parameter has that name.
    bool GetFloat(std::string_view name, float& value) const;
    // Puts the parameter back to the value the asset gives it; false when there is none.
    bool ClearFloat(std::string_view name);

  private:
    struct GroupSpec {
        std::string name;
        float volume = 0.f;
        std::vector<GroupSpec> children;
        void Describe(Fields& f);
    };
    struct ParameterSpec {
        std::string name;
        std::string group;
        void Describe(Fields& f);
    };
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
        float initial;
    };
    void Build(const GroupSpec& desc, AudioMixerGroup* parent, const std::string& pointer);
    const Parameter* FindParameter(std::string_view name) const;

    GroupSpec masterSpec_{"Master", 0.f, {}};
    std::vector<ParameterSpec> parameterSpecs_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Parameter> parameters_;
};

// A designer reference to one group of a mixer asset; empty means "straight to the output".
class AudioMixerGroupRef {
  public:
    AudioMixerGroupRef() = default;
    AudioMixerGroupRef(std::shared_ptr<AudioMixer> mixer, AudioMixerGroup* group)
        : mixer_(std::move(mixer)), group_(group) {}
    AudioMixerGroup* get() const { return group_; }
    AudioMixerGroup* operator->() const { return group_; }
    explicit operator bool() const { return group_ != nullptr; }
    bool operator==(const AudioMixerGroupRef& o) const { return group_ == o.group_; }
    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
    // Gain of the group (1 when empty).
    float Gain() const { return group_ ? group_->EffectiveGain() : 1.f; }

  private:
    std::shared_ptr<AudioMixer> mixer_;  // keeps the group alive
    AudioMixerGroup* group_ = nullptr;
};

// "asset:audio/main.mixer.json#Music": the mixer is loaded and the group must exist.
void VisitField(Fields& f, AudioMixerGroupRef& ref);

}  // namespace engine
