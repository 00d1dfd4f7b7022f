/*
 * Advances one current clip through time and reports its events to a listener. Clips live in a
 * vector and are referred to by index from the current clip and the trigger table; they are
 * replaced in place and not removed, so indexes stay valid. Advance moves the time and passes each
 * covered span to FireEvents. A listener may switch clips, add clips or destroy the animator from
 * inside its call, which the play generation and IsAlive reveal.
 */
#include "engine/animation/Animator.h"

#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// A length above zero keeps the division in fmod defined and lets each turn of the loop in Advance
// use up time.
constexpr float MinLength = 1e-3f;
// Bounds the work of one huge step; whole loops beyond it are skipped without events.
constexpr int MaxLoopsPerStep = 16;
}  // namespace

void Animator::AddClip(AnimationClip clip) {
    // Written as a negation so that a not-a-number length is also replaced.
    if (!(clip.Length >= MinLength)) clip.Length = MinLength;
    for (AnimationEvent& e : clip.Events) e.Time = std::clamp(e.Time, 0.0f, clip.Length);
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    ++_playGeneration;  // a listener adding clips must not leave a stale clip under FireEvents
    // The parameter name is read here because the clip is moved from below.
    const bool scaled = !clip.SpeedParameter.empty();
    const int speedId = StringToHash(clip.SpeedParameter);
    int existing = FindClip(clip.Name);
    if (existing >= 0) {
        _clips[size_t(existing)] = Clip{std::move(clip), speedId, scaled};
        if (existing == _current) {
            // A shorter replacement pulls the time back: 1.8 seconds into a clip now 1.2 long
            // becomes 1.2.
            _time = std::min(_time, _clips[size_t(existing)].Data.Length);
        }
        return;
    }
    _clips.push_back(Clip{std::move(clip), speedId, scaled});
    if (_current < 0) Play(_clips.back().Data.Name);
}

void Animator::AddTriggerTransition(std::string_view trigger, std::string_view clip) {
    int index = FindClip(clip);
    // The table stores an index, so a clip not yet added cannot be linked and the call has no
    // effect.
    if (index < 0) return;
    int id = StringToHash(trigger);
    for (TriggerTransition& t : _triggers)
        if (t.Trigger == id) {
            t.Clip = index;
            return;
        }
    _triggers.push_back({id, index});
}

bool Animator::Play(std::string_view clip) {
    int index = FindClip(clip);
    if (index < 0) return false;
    _current = index;
    _time = 0;
    _loops = 0;
    ++_playGeneration;
    return true;
}

bool Animator::SetTrigger(int id) {
    for (const TriggerTransition& t : _triggers) {
        if (t.Trigger != id) continue;
        if (t.Clip == _current) return false;
        return Play(_clips[size_t(t.Clip)].Data.Name);
    }
    return false;
}

void Animator::SetFloat(int id, float value) {
    for (Parameter& p : _parameters)
        if (p.Id == id) {
            p.Value = value;
            return;
        }
    _parameters.push_back({id, value});
}

float Animator::GetFloat(int id, float fallback) const {
    const Parameter* p = FindParameter(id);
    return p ? p->Value : fallback;
}

const AnimationClip* Animator::CurrentClip() const { return _current >= 0 ? &_clips[size_t(_current)].Data : nullptr; }

bool Animator::IsPlaying(std::string_view clip) const {
    const AnimationClip* c = CurrentClip();
    return c && c->Name == clip;
}

void Animator::Update() { Advance(float(GetRuntime().GetTime().DeltaTime)); }

void Animator::Advance(float seconds) {
    if (_current < 0) return;
    const Clip& clip = _clips[size_t(_current)];
    float speed = clip.Data.Speed;
    if (clip.Scaled) speed *= GetFloat(clip.SpeedParameterId, 1.0f);
    float remaining = seconds * speed;
    // Zero, negative, infinite and not-a-number steps all stop here, so clips never run backwards.
    if (!(remaining > 0) || !std::isfinite(remaining)) return;

    const float length = clip.Data.Length;
    if (!clip.Data.Loop) {
        // A finished clip rests at its end, and returning here keeps its end events from firing
        // again each frame.
        if (_time >= length) return;
        float end = std::min(_time + remaining, length);
        float from = _time;
        _time = end;
        FireEvents(from, end);
        return;
    }
    // The remainder keeps the clip's phase: with length 0.5, a step of 20.2 becomes 0.2 + 8 = 8.2.
    // The skipped loops are not counted in _loops.
    if (remaining > length * MaxLoopsPerStep) remaining = std::fmod(remaining, length) + length * MaxLoopsPerStep;
    while (remaining > 0) {
        float end = _time + remaining;
        if (end < length) {
            float from = _time;
            _time = end;
            FireEvents(from, end);
            return;
        }
        float from = _time;
        remaining -= length - _time;
        // Time and loop count are set before the events fire, so a Play from the listener is not
        // overwritten. With length 1, time 0.8 and a step of 0.5, this fires 0.8 to 1, then the
        // next turn fires 0 to 0.3.
        _time = 0;
        ++_loops;
        if (!FireEvents(from, length)) return;
    }
}

bool Animator::FireEvents(float from, float to) {
    const Clip& clip = _clips[size_t(_current)];
    // A non-looping clip's events at its very end fire when it gets there.
    const bool includeEnd = !clip.Data.Loop && to >= clip.Data.Length;
    const uint32_t generation = _playGeneration;
    for (size_t i = 0; i < clip.Data.Events.size(); ++i) {
        const AnimationEvent& e = clip.Data.Events[i];
        if (e.Time < from) continue;
        // Events are sorted, so the first one past the span ends the search. Leaving out the end
        // stops two adjoining steps from both firing an event on their border.
        if (e.Time > to || (e.Time == to && !includeEnd)) break;
        if (!_listener) continue;
        _listener->OnAnimationEvent(e.Name);
        // Checked before clip or e is used again, because a listener that added a clip may have
        // moved the vector's storage.
        if (!IsAlive() || generation != _playGeneration) return false;
    }
    return true;
}

int Animator::FindClip(std::string_view name) const {
    for (size_t i = 0; i < _clips.size(); ++i)
        if (_clips[i].Data.Name == name) return int(i);
    return -1;
}

// The null result lets GetFloat tell an unset parameter from one set to 0.
const Animator::Parameter* Animator::FindParameter(int id) const {
    for (const Parameter& p : _parameters)
        if (p.Id == id) return &p;
    return nullptr;
}

}  // namespace Engine
