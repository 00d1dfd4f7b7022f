/*
 * Checks how the sounds file becomes a manager, a mixer with groups, sounds and clips in an asset
 * registry. One test loads the shipped file, one compares a small file field by field with what
 * was read, and one breaks that small file in one way per case. Refused files must raise a
 * ContentError that names the file and the rule, and must add nothing to the registry. The small
 * file is built afresh on each call, so no case sees another's change.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Json.h"
#include "engine/scene/DataAsset.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Sound.h"
#include "game/content/ContentReader.h"
#include "game/content/SoundsContent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using Audio::Sound;
using Content::ContentError;
using Content::ContentFile;
using Engine::Json;

namespace {

// The two sounds complement each other: SoundChop sets the optional fields, while SoundMusic omits
// pitch, blend, rolloff and distance so that their defaults show. The first clip has no volume for
// the same reason.
Json SmallFile() {
    return Engine::ParseJson(R"({
      "manager": "AudioManager",
      "mixer": { "asset": "GameMixer", "groups": [
        { "name": "Music", "volumeParameter": "musicVolume" },
        { "name": "Effects", "volumeParameter": "sfxVolume" } ] },
      "sounds": [
        { "asset": "SoundChop", "group": "Effects", "pitch": [0.9, 1.1], "spatialBlend": 0.5,
          "rolloff": "logarithmic", "maxDistance": 30,
          "clips": [ { "asset": "clip_chop_1", "length": 0.35 }, { "asset": "clip_chop_2", "length": 0.4, "volume": 0.8 } ] },
        { "asset": "SoundMusic", "group": "Music", "oneShot": false, "loop": true,
          "clips": [ { "asset": "clip_music_1", "length": 64 } ] } ] })");
}

// Goes through text so that edited JSON takes the same path as a file on disk, with "sounds.json"
// as the name errors report. The result points to assets held by the registry, which must
// therefore outlive it.
Content::LoadedSounds Load(const Json& json, Engine::AssetRegistry& assets) {
    ContentFile file = ContentFile::FromText("sounds.json", Engine::DumpJson(json));
    return Content::LoadSounds(file.Root(), assets);
}

}  // namespace

TEST(SoundsContent, ShippedFileHasEverySoundOnTheTwoGroups) {
    Engine::AssetRegistry assets;
    ContentFile file = ContentFile::Load(std::filesystem::path(TIMBERCREW_CONTENT_DIR) / "sounds.json");
    auto loaded = Content::LoadSounds(file.Root(), assets);
    // ASSERT is needed for these two because the lines below dereference them.
    ASSERT_NE(loaded.Manager, nullptr);
    ASSERT_NE(loaded.Mixer, nullptr);
    EXPECT_EQ(loaded.Manager->Mixer, loaded.Mixer);
    EXPECT_EQ(loaded.Mixer->FindGroup("Music")->VolumeParameter(), "musicVolume");
    EXPECT_EQ(loaded.Mixer->FindGroup("Effects")->VolumeParameter(), "sfxVolume");

    for (const char* name : {"SoundChop", "SoundTreeCreak", "SoundTreeFall", "SoundImpact", "SoundLogDrop",
                             "SoundMachineryLoop", "SoundTruckEngineLoop", "SoundTruckHorn", "SoundCoin", "SoundGem",
                             "SoundLevelUp", "SoundButtonClick", "SoundWindowOpen", "SoundAmbientForest",
                             "SoundMusicLoop"}) {
        Sound* s = assets.Find<Sound>(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_FALSE(s->Clips.empty()) << name;
        EXPECT_EQ(s->GetAudioManager(), loaded.Manager) << name;
    }
    // Equal to the number of names listed above, so a sound added to the shipped file without
    // being listed here fails the test.
    EXPECT_EQ(loaded.Sounds.size(), 15u);
    EXPECT_EQ(assets.Find<Sound>("SoundMusicLoop")->MixerGroup->Name(), "Music");
    EXPECT_TRUE(assets.Find<Sound>("SoundMachineryLoop")->Loop);
    EXPECT_FALSE(assets.Find<Sound>("SoundMachineryLoop")->IsOneShot());
}

TEST(SoundsContent, ReadsEveryFieldAndDefaults) {
    Engine::AssetRegistry assets;
    auto loaded = Load(SmallFile(), assets);
    ASSERT_EQ(loaded.Sounds.size(), 2u);
    // Loaded sounds keep the order of the file, so index 0 is SoundChop and index 1 is SoundMusic.
    const Sound& chop = *loaded.Sounds[0];
    ASSERT_EQ(chop.Clips.size(), 2u);
    EXPECT_EQ(chop.Clips[0].Clip, assets.Find<Engine::AudioClip>("clip_chop_1"));
    EXPECT_DOUBLE_EQ(chop.Clips[0].Clip->Length(), 0.35);
    EXPECT_EQ(chop.Clips[0].Volume, 1.0f);
    EXPECT_EQ(chop.Clips[1].Volume, 0.8f);
    EXPECT_EQ(chop.PitchMin, 0.9f);
    EXPECT_EQ(chop.PitchMax, 1.1f);
    EXPECT_EQ(chop.SpatialBlend, 0.5f);
    EXPECT_EQ(chop.RolloffMode, Engine::AudioRolloffMode::Logarithmic);
    EXPECT_EQ(chop.MaxDistance, 30);
    // The file does not give "oneShot" for this sound, so one-shot is the default.
    EXPECT_TRUE(chop.IsOneShot());
    EXPECT_FALSE(chop.Loop);

    const Sound& music = *loaded.Sounds[1];
    EXPECT_EQ(music.PitchMin, 1.0f);
    EXPECT_EQ(music.PitchMax, 1.0f);
    EXPECT_EQ(music.RolloffMode, Engine::AudioRolloffMode::Linear);
    EXPECT_EQ(music.MaxDistance, 100);
    EXPECT_EQ(music.SpatialBlend, 0);
}

TEST(SoundsContent, RefusesBadFilesAndCreatesNothing) {
    struct Case {
        const char* Name;
        std::function<void(Json&)> Break;
        // A fragment of the expected error, so each case proves that its own rule refused the file
        // and not some other one.
        const char* Message;
    };
    // Some cases rely on details of the small file. SoundChop is a one-shot by default, so adding
    // a loop to it is a contradiction. "volume" is valid on a clip but unknown on a sound. Sounds
    // and clips share one set of names, so a clip called "SoundChop" clashes with the sound.
    const Case cases[] = {
        {"no sounds", [](Json& j) { j["sounds"] = Json::array(); }, "at least one sound"},
        {"no clips", [](Json& j) { j["sounds"][0]["clips"] = Json::array(); }, "at least one clip"},
        {"no groups", [](Json& j) { j["mixer"]["groups"] = Json::array(); }, "at least one mixer group"},
        {"unknown group", [](Json& j) { j["sounds"][0]["group"] = "Voices"; }, "a group of the mixer"},
        {"same group twice", [](Json& j) { j["mixer"]["groups"][1]["name"] = "Music"; }, "no other group uses"},
        {"same parameter twice", [](Json& j) { j["mixer"]["groups"][1]["volumeParameter"] = "musicVolume"; },
         "no other group uses"},
        {"clip named like a sound", [](Json& j) { j["sounds"][1]["clips"][0]["asset"] = "SoundChop"; },
         "used once in the file"},
        {"name of another asset", [](Json& j) { j["sounds"][0]["asset"] = "Coins"; }, "another data asset"},
        {"zero length", [](Json& j) { j["sounds"][0]["clips"][0]["length"] = 0; }, "above 0"},
        {"loud clip", [](Json& j) { j["sounds"][0]["clips"][0]["volume"] = 1.5; }, "a volume from 0 to 1"},
        {"upside-down pitch", [](Json& j) { j["sounds"][0]["pitch"] = Json::array({1.2, 0.8}); }, "0 < min <= max"},
        {"pitch not a pair", [](Json& j) { j["sounds"][0]["pitch"] = Json::array({1.0}); }, "[min, max]"},
        {"looping one-shot", [](Json& j) { j["sounds"][0]["loop"] = true; }, "no loop on a one-shot"},
        {"blend past 1", [](Json& j) { j["sounds"][0]["spatialBlend"] = 2; }, "a blend from 0 to 1"},
        {"unknown rolloff", [](Json& j) { j["sounds"][0]["rolloff"] = "custom"; }, "\"linear\" or \"logarithmic\""},
        {"no distance", [](Json& j) { j["sounds"][0]["maxDistance"] = 0; }, "a distance above 0"},
        {"unknown member", [](Json& j) { j["sounds"][0]["volume"] = 1; }, "one of the known members"},
        {"unsafe name", [](Json& j) { j["manager"] = "../Audio"; }, "an id of letters"},
    };
    for (const Case& c : cases) {
        Engine::AssetRegistry assets;
        // It is a clip, while the case that uses its name renames a sound, so names must be unique
        // across asset types.
        assets.Create<Engine::AudioClip>("Coins");  // stands in for an asset of another file
        Json json = SmallFile();
        c.Break(json);
        try {
            Load(json, assets);
            // Reached only if the broken file was accepted. The failure is recorded without ending
            // the loop, so the remaining cases still run.
            ADD_FAILURE() << c.Name << ": loaded";
        } catch (const ContentError& e) {
            // Any other exception type is not caught here and fails the test, so a raw JSON error
            // would not pass as a content error.
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << c.Name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("sounds.json"), std::string::npos) << c.Name;
        }
        // Only "Coins" is left. The clip that clashes by name belongs to the second sound, after a
        // valid first one, so creating assets while still checking would show up here.
        EXPECT_EQ(assets.Count(), 1u) << c.Name;
    }
}
