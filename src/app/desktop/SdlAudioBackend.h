#pragma once
#include "app/desktop/VoiceMixer.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace App {

// Plays voices on an SDL audio device (float32 stereo, 44.1 kHz asked for). The game thread
// keeps each voice's time exactly like the null backend, so IsPlaying and Time never wait
// for the device; what the device should do goes to the audio thread as commands, handed
// over once a frame in Advance under a lock the callback only ever tries.
class SdlAudioBackend final : public Engine::AudioBackend {
public:
    // Opens the default output device (or the named SDL driver); null, with one log line,
    // when there is none. Only one backend should be open at a time.
    static std::unique_ptr<SdlAudioBackend> Open(const char* driver = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // A clip without samples plays silently; if it gets them while the voice lives (the
    // synthesiser ran late), the voice is heard from where its time has got to.
    VoiceId StartVoice(const Engine::AudioClip& clip, const Engine::VoiceParams& params) override;
    void StopVoice(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetParams(VoiceId voice, const Engine::VoiceParams& params) override;
    void Advance(double unscaledDelta) override;
    bool IsPlaying(VoiceId voice) const override;
    double Time(VoiceId voice) const override;

    int DeviceRate() const { return _deviceRate; }

private:
    SdlAudioBackend() = default;

    enum class CommandKind : uint8_t { Start, Stop, Pause, Resume, Params };
    struct Command {
        CommandKind Kind;
        VoiceId Voice;
        VoiceMixer::ClipView Clip;
        Engine::VoiceParams Params;
        double FromFrame;
    };
    struct Waiting {
        VoiceId Voice;
        const Engine::AudioClip* Clip;
        bool Paused;
    };
    static constexpr size_t CommandCapacity = 2048;

    void Queue(const Command& command);
    void QueueStart(VoiceId voice, const Engine::AudioClip& clip, const Engine::VoiceParams& params, double from);
    void StartWaiting();
    void Flush();
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Fill(float* out, size_t frames);

    Engine::NullAudioBackend _clock;  // time and life of every voice, on the game thread
    std::vector<Command> _pending;    // game thread, this frame's commands
    std::vector<Waiting> _waiting;    // game thread, voices on clips without samples
    std::mutex _handOver;
    std::vector<Command> _shared;     // under _handOver
    std::vector<Command> _inbox;      // audio thread
    VoiceMixer _mixer;                // audio thread once the device runs
    uint32_t _device = 0;
    int _deviceRate = 44100;
};

// The backend the desktop installs into the audio system; null when no device opens.
std::unique_ptr<Engine::AudioBackend> MakeSdlAudioBackend();

}  // namespace App
