#pragma once
#include "engine/animation/AnimationClip.h"
#include "engine/animation/IAnimationEventListener.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// Keeps time for one object's clips: plays a clip, switches clips on triggers through a
// small trigger-to-clip table, and calls the listener at the clips' timed events.
// Parameters and triggers are addressed by id (StringToHash) so that frames do no string work.
class Animator : public Component {
public:
    Animator() {
        _usesUpdate = true;
        _parameters.reserve(8);  // a character's few parameters, set first mid-game
    }

    // FNV-1a; stable across runs, so ids may be kept in constants.
    static constexpr int StringToHash(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) {
            h ^= uint8_t(c);
            h *= 16777619u;
        }
        return int(h);
    }

    // Adds a clip, or replaces the one of the same name. The first clip added plays at once.
    void AddClip(AnimationClip clip);
    // Setting the trigger switches to the clip (the clip must have been added).
    void AddTriggerTransition(std::string_view trigger, std::string_view clip);

    // Starts a clip from its beginning; false (and nothing changes) for an unknown clip.
    bool Play(std::string_view clip);
    // Switches by the trigger table; a trigger without an entry, or whose clip already
    // plays, changes nothing (a repeated "Chop" keeps the chop's rhythm).
    bool SetTrigger(int id);
    bool SetTrigger(std::string_view name) { return SetTrigger(StringToHash(name)); }

    // A parameter never set reads as `fallback`; a clip's speed parameter counts as 1 until set.
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const { return GetFloat(StringToHash(name), fallback); }

    // The playing clip, or nullptr before any clip was added.
    const AnimationClip* CurrentClip() const;
    bool IsPlaying(std::string_view clip) const;
    // Seconds into the current loop of the current clip.
    float ClipTime() const { return _time; }

    // Borrowed; whoever sets it clears it before it goes away.
    void SetEventListener(IAnimationEventListener* listener) { _listener = listener; }

    // Steps by `seconds` of game time; Update calls it with the frame's delta.
    void Advance(float seconds);

protected:
    void Update() override;

private:
    struct Parameter {
        int Id;
        float Value;
    };
    struct Clip {
        AnimationClip Data;
        int SpeedParameterId;
        bool Scaled;
    };
    struct TriggerTransition {
        int Trigger;
        int Clip;
    };

    int FindClip(std::string_view name) const;
    const Parameter* FindParameter(int id) const;
    // Calls the listener for events in [from, to) of the current clip; false when the
    // listener switched clips or destroyed us, so the caller stops.
    bool FireEvents(float from, float to);

    std::vector<Clip> _clips;
    std::vector<Parameter> _parameters;
    std::vector<TriggerTransition> _triggers;
    IAnimationEventListener* _listener = nullptr;
    int _current = -1;
    float _time = 0;
    int _loops = 0;
    uint32_t _playGeneration = 0;  // bumped by every clip start, to notice switches from listeners
};

}  // namespace Engine
