/*
 * Plays voices through an SDL device while the game thread keeps its own clock of them. Calls such
 * as StartVoice update the clock and append a command to _pending; Advance moves the clock on,
 * starts voices whose samples have arrived and flushes the commands to _shared. The device
 * callback swaps _shared with _inbox, applies the commands in order and mixes. The two threads
 * meet at _shared, under _handOver, so a command is heard no sooner than the callback after the
 * next Advance.
 */
#include "app/desktop/SdlAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace App {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const char* driver) {
    // The driver hint is process-wide and read during init, so the earlier value is kept here and
    // put back right after.
    std::string previousDriver;
    if (driver) {
        if (const char* hint = SDL_GetHint(SDL_HINT_AUDIODRIVER)) previousDriver = hint;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    }
    int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, previousDriver.empty() ? nullptr : previousDriver.c_str());
    if (init != 0) {
        Engine::Log::Warning("Sound is off: no audio output ({})", SDL_GetError());
        return nullptr;
    }

    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    // _shared and _inbox trade buffers in Fill, so both need the same room; with it, a frame's
    // commands normally allocate nothing.
    backend->_pending.reserve(CommandCapacity);
    backend->_shared.reserve(CommandCapacity);
    backend->_inbox.reserve(CommandCapacity);
    backend->_waiting.reserve(64);

    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms: short enough for taps, long enough not to starve
    want.callback = &SdlAudioBackend::Callback;
    // The callback keeps this raw pointer; it stays valid when the unique_ptr is returned, because
    // the object itself does not move.
    want.userdata = backend.get();
    SDL_AudioSpec have{};
    // SDL converts format and channels for us; a device rate of its own is resampled by the mixer.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        Engine::Log::Warning("Sound is off: the audio device did not open ({})", SDL_GetError());
        // Undone here because the destructor does nothing while _device is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_device = device;
    backend->_deviceRate = have.freq > 0 ? have.freq : want.freq;
    // SDL opens a device paused, so the callback is not yet using the mixer; after the unpause
    // below the mixer belongs to the audio thread.
    backend->_mixer.SetOutputRate(backend->_deviceRate);
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);  // returns once the callback has finished for good
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The clock gives out the id, so the caller gets a voice even if the device never plays it. The
// clip is held by pointer and must outlive the voice.
Engine::AudioBackend::VoiceId SdlAudioBackend::StartVoice(const Engine::AudioClip& clip, const Engine::VoiceParams& params) {
    VoiceId id = _clock.StartVoice(clip, params);
    if (clip.HasSamples())
        QueueStart(id, clip, params, 0);
    else
        _waiting.push_back({id, &clip, false});
    return id;
}

void SdlAudioBackend::QueueStart(VoiceId voice, const Engine::AudioClip& clip, const Engine::VoiceParams& params,
                                 double from) {
    const std::vector<float>& samples = clip.Samples();
    // Only a view of the clip's samples is sent. Samples count single floats, so 88200 of them in
    // 2 channels make 44100 frames.
    VoiceMixer::ClipView view{samples.data(), samples.size() / size_t(clip.Channels()), clip.Channels(),
                              clip.SampleRate()};
    Queue({CommandKind::Start, voice, view, params, from});
}

// Starts the voices whose clips now have samples, drops those the clock has ended, and slides the
// rest to the front in place.
void SdlAudioBackend::StartWaiting() {
    size_t kept = 0;
    for (const Waiting& w : _waiting) {
        if (!_clock.IsPlaying(w.Voice)) continue;
        if (!w.Clip->HasSamples()) {
            _waiting[kept++] = w;
            continue;
        }
        // The mixer counts in clip frames: 0.5 s into a 44100 Hz clip starts at frame 22050.
        QueueStart(w.Voice, *w.Clip, *_clock.Params(w.Voice), _clock.Time(w.Voice) * w.Clip->SampleRate());
        // Must follow the Start: the mixer ignores a pause for a voice it does not hold, so one
        // sent while the voice waited had no effect.
        if (w.Paused) Queue({CommandKind::Pause, w.Voice, {}, {}, 0});
    }
    _waiting.resize(kept);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
    // Sent even when the clock has let the voice go: the device may still be on its tail.
    _clock.StopVoice(voice);
    Queue({CommandKind::Stop, voice, {}, {}, 0});
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    _clock.SetPaused(voice, paused);
    for (Waiting& w : _waiting)
        if (w.Voice == voice) w.Paused = paused;
    Queue({paused ? CommandKind::Pause : CommandKind::Resume, voice, {}, {}, 0});
}

void SdlAudioBackend::SetParams(VoiceId voice, const Engine::VoiceParams& params) {
    if (!_clock.IsPlaying(voice)) return;
    _clock.SetParams(voice, params);
    Queue({CommandKind::Params, voice, {}, params, 0});
}

void SdlAudioBackend::Advance(double unscaledDelta) {
    // The clock goes first so a late voice starts at this frame's time, and Flush last so its
    // Start leaves in the same frame.
    _clock.Advance(unscaledDelta);
    if (!_waiting.empty()) StartWaiting();
    Flush();
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return _clock.IsPlaying(voice); }

double SdlAudioBackend::Time(VoiceId voice) const { return _clock.Time(voice); }

void SdlAudioBackend::Queue(const Command& command) { _pending.push_back(command); }

void SdlAudioBackend::Flush() {
    if (_pending.empty()) return;
    {
        std::lock_guard lock(_handOver);
        // The device has not taken the last frames' commands (it may be stalled): parameters
        // are sent again every frame, so the old ones can go; starts and stops must stay.
        if (_shared.size() + _pending.size() > CommandCapacity)
            std::erase_if(_shared, [](const Command& c) { return c.Kind == CommandKind::Params; });
        _shared.insert(_shared.end(), _pending.begin(), _pending.end());
    }
    _pending.clear();
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // A stereo float frame is 8 bytes, so 4096 bytes are 512 frames.
    backend->Fill(reinterpret_cast<float*>(stream), size_t(bytes) / (2 * sizeof(float)));
}

void SdlAudioBackend::Fill(float* out, size_t frames) {
    // Never wait for the game thread: if it holds the lock, the commands come next time.
    if (_handOver.try_lock()) {
        // A swap keeps the lock short and frees no memory on the audio thread. _inbox was cleared
        // by the last call, so after a missed lock no command is applied twice.
        std::swap(_shared, _inbox);
        _handOver.unlock();
    }
    for (const Command& c : _inbox) {
        switch (c.Kind) {
            case CommandKind::Start: _mixer.Start(c.Voice, c.Clip, c.Params, c.FromFrame); break;
            case CommandKind::Stop: _mixer.Stop(c.Voice); break;
            case CommandKind::Pause: _mixer.SetPaused(c.Voice, true); break;
            case CommandKind::Resume: _mixer.SetPaused(c.Voice, false); break;
            case CommandKind::Params: _mixer.SetParams(c.Voice, c.Params); break;
        }
    }
    _inbox.clear();
    _mixer.Mix(out, frames);
}

std::unique_ptr<Engine::AudioBackend> MakeSdlAudioBackend() { return SdlAudioBackend::Open(); }

}  // namespace App
