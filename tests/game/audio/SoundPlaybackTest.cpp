/*
 * Plays sounds through a real runtime and checks what happens to the pooled audio sources behind
 * them. A Sound asks its AudioManager for a source; one-shots give theirs back when the clip has
 * run, while loops hold theirs until stopped. Time moves only when a test steps frames, so each
 * release can be pinned to an exact frame. The number of active pooled objects is the main measure
 * of whether a source was returned, kept or wrongly taken.
 */
#include "engine/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/RandomAudioPlayer.h"
#include "game/audio/Sound.h"
#include "engine/reactive/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using Audio::AudioManager;
using Audio::Sound;

namespace {

constexpr double Dt = 0.125;  // exact in binary, so timer edges land on frames

class SoundPlayback : public testing::Test {
protected:
    SoundPlayback() {
        Effects = &Mixer.AddGroup("Effects", "sfxVolume");
        Chop = MakeSound("SoundChop", {&HalfSecond});
        Machinery = MakeSound("SoundMachinery", {&HalfSecond});
        Machinery->SetOneShot(false);
        Machinery->Loop = true;
    }

    // Every clip gets volume 0.5, the value the settings and gain tests later expect on the
    // source.
    Sound* MakeSound(const std::string& name, std::vector<const Engine::AudioClip*> clips) {
        auto& sound = Rt.Assets().Create<Sound>(name);
        for (auto* clip : clips) sound.Clips.push_back({clip, 0.5f});
        sound.MixerGroup = Effects;
        sound.SetAudioManager(&Manager);
        return &sound;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Rt.Step(Dt);
    }
    size_t InUse() { return Rt.Pool().ActiveCount(); }

    // Must stay the first data member: the references below are initialised from it in declaration
    // order, before the constructor body runs.
    Engine::Runtime Rt;
    AudioManager& Manager = Rt.Assets().Create<AudioManager>("AudioManager");
    Engine::AudioMixer& Mixer = Rt.Assets().Create<Engine::AudioMixer>("Mixer");
    Engine::AudioClip& HalfSecond = Rt.Assets().Create<Engine::AudioClip>("clip_half", 0.5);
    Engine::AudioMixerGroup* Effects = nullptr;
    Sound* Chop = nullptr;
    Sound* Machinery = nullptr;
};

TEST_F(SoundPlayback, OverlappingOneShotsEachReturnTheirSourceAfterTheirClip) {
    Engine::AudioSource* first = Chop->Play();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    // The clip lasts 0.5 s, or four frames of 0.125 s. The second play starts at frame 2, so the
    // sources are due back at frames 4 and 6.
    Frames(2);  // 0.25 s
    Engine::AudioSource* second = Chop->Play();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(InUse(), 2u);

    Frames(2);  // 0.5 s: the first has run
    EXPECT_EQ(InUse(), 1u);
    EXPECT_FALSE(first->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(second->IsPlaying());
    Frames(2);  // 0.75 s: the second has run
    EXPECT_EQ(InUse(), 0u);
    // Returned sources wait in the pool under the template's name. Two overlapped, so two are
    // free, and the next play takes one.
    EXPECT_EQ(Rt.Pool().FreeCount(Manager.AudioSourceTemplate.Name), 2u);

    // The next play reuses a pooled source.
    Chop->Play();
    EXPECT_EQ(Rt.Pool().FreeCount(Manager.AudioSourceTemplate.Name), 1u);
}

TEST_F(SoundPlayback, SourceTakesTheSoundsSettingsAndARandomClip) {
    Engine::AudioClip& other = Rt.Assets().Create<Engine::AudioClip>("clip_other", 0.25);
    Sound* sound = MakeSound("SoundVaried", {&HalfSecond, &other});
    sound->SpatialBlend = 0.75f;
    sound->RolloffMode = Engine::AudioRolloffMode::Logarithmic;
    sound->MaxDistance = 40;
    sound->PitchMin = 0.9f;
    sound->PitchMax = 1.1f;

    std::set<const Engine::AudioClip*> picked;
    // No frame is stepped, so none of the 40 sources returns to the pool and each play works on a
    // different one.
    for (int i = 0; i < 40; ++i) {
        Engine::AudioSource* s = sound->Play(Engine::Vector3(1, 2, 3));
        ASSERT_NE(s, nullptr);
        picked.insert(s->Clip);
        EXPECT_EQ(s->GetTransform().Position(), Engine::Vector3(1, 2, 3));
        EXPECT_EQ(s->Volume, 0.5f);
        EXPECT_EQ(s->OutputAudioMixerGroup, Effects);
        EXPECT_EQ(s->SpatialBlend, 0.75f);
        EXPECT_EQ(s->RolloffMode, Engine::AudioRolloffMode::Logarithmic);
        EXPECT_EQ(s->MaxDistance, 40);
        EXPECT_FALSE(s->Loop);
        EXPECT_GE(s->Pitch, 0.9f);
        EXPECT_LE(s->Pitch, 1.1f);
    }
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(SoundPlayback, LoopPlaysUntilStoppedAndASecondStopLeavesTheReusedSourceAlone) {
    Engine::AudioSource* loop = Machinery->Play();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->Loop);
    Frames(40);  // 5 s, ten rounds of the clip
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(Manager.SourceOf(*Machinery), loop);

    Machinery->Stop();
    EXPECT_FALSE(loop->IsPlaying());
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(Manager.SourceOf(*Machinery), nullptr);

    // The chop gets the same pooled object; stopping the machinery again must not take it.
    Engine::AudioSource* chop = Chop->Play();
    // This is what makes the second stop risky: the manager must have forgotten the loop's source,
    // or it would silence the chop.
    ASSERT_EQ(chop, loop);
    Engine::ScopedLogCapture log;
    Machinery->Stop();
    EXPECT_TRUE(chop->IsPlaying());
    EXPECT_EQ(InUse(), 1u);
    // Stopping a sound that has played and was already stopped is silent, unlike stopping one that
    // never played, which logs an error.
    EXPECT_TRUE(log.Sink.Entries().empty());
}

TEST_F(SoundPlayback, StoppingAOneShotOrAnUnplayedSoundOnlyLogs) {
    Engine::ScopedLogCapture log;
    Chop->Play();
    Chop->Stop();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Trying to stop one shot which is not possible \"SoundChop\""));
    // The refused stop leaves the one-shot's source in use; it still goes back when its clip ends.
    EXPECT_EQ(InUse(), 1u);

    Machinery->Stop();
    EXPECT_TRUE(log.Sink.Contains(Engine::LogLevel::Error, "Sound requested to be stopped not found \"SoundMachinery\""));
    EXPECT_EQ(InUse(), 1u);
}

TEST_F(SoundPlayback, EffectsVolumeParameterScalesTheSource) {
    Engine::AudioSource* s = Machinery->Play();
    Frames(1);
    EXPECT_FLOAT_EQ(s->EffectiveGain(), 0.5f);
    // -6.0206 dB is a factor of 10^(-6.0206/20), about 0.5, so the clip volume of 0.5 becomes
    // 0.25. A frame is stepped before each reading so that the change can reach the source.
    ASSERT_TRUE(Mixer.SetFloat("sfxVolume", -6.0206f));
    Frames(1);
    EXPECT_NEAR(s->EffectiveGain(), 0.25f, 1e-4);
    Mixer.SetFloat("sfxVolume", Engine::AudioMixer::SilenceDecibels);
    Frames(1);
    // The silence level must give exactly 0, not just a very small factor.
    EXPECT_EQ(s->EffectiveGain(), 0.0f);
}

TEST_F(SoundPlayback, RandomPlayerPlaysAfterEachWait) {
    auto& player = Rt.CreateObject("ambient").AddComponent<Audio::RandomAudioPlayer>();
    // Equal shortest and longest waits make the random delay a fixed 1 s, or eight frames.
    player.Configure(Machinery, 1, 1);
    Frames(8);  // first frame starts the wait; 1 s later it plays
    EXPECT_EQ(InUse(), 0u);
    // Frame 1 only starts the wait, so the first play falls on frame 9 and the next on frame 17.
    Frames(1);
    EXPECT_EQ(InUse(), 1u);
    Frames(8);
    EXPECT_EQ(InUse(), 2u);  // a loop is never released by the player

    Rt.Destroy(player.GetGameObject());
    // Two seconds would leave room for two more plays, so an unchanged count shows that the
    // player's timer ended with its object.
    Frames(16);
    EXPECT_EQ(InUse(), 2u);
}

TEST_F(SoundPlayback, OneShotsPlayedOverAndOverAllocateNothingOnceWarm) {
    auto play = [&] {
        Chop->Play();
        Chop->Play(Engine::Vector3(4, 0, 1));
    };
    // Each round starts two one-shots that last four frames. From the fourth round on, as many
    // return as start and six are in use after each step, so twelve rounds are enough to reach a
    // steady state.
    for (int i = 0; i < 12; ++i) {
        play();
        Frames(1);
    }
    // Taken before the guard exists, so that only the measured rounds are counted.
    const size_t warmInUse = InUse();
    Engine::Testing::AllocationGuard guard;
    for (int i = 0; i < 40; ++i) {
        play();
        Frames(1);
    }
    EXPECT_EQ(guard.Count(), 0u);
    EXPECT_EQ(InUse(), warmInUse) << "each source still goes back after its clip";
}

TEST_F(SoundPlayback, AOneShotOutlivingItsManagerIsLeftAlone) {
    // Owned by the test and not by the registry, so it can be destroyed while its one-shot is
    // still playing.
    auto shortLived = std::make_unique<AudioManager>();
    Chop->SetAudioManager(shortLived.get());
    ASSERT_NE(Chop->Play(), nullptr);
    shortLived.reset();
    // The sound must point to a living manager before it plays again, since the old pointer is now
    // dangling.
    Chop->SetAudioManager(&Manager);
    Frames(8);  // well past the clip: the gone manager's timer must not run
    EXPECT_EQ(InUse(), 1u);
    Chop->Play();
    Frames(8);
    // The orphaned source is still out, while the new one has gone back to the pool after its
    // clip; 2 here would mean the live manager failed to release it.
    EXPECT_EQ(InUse(), 1u);
}

}  // namespace
