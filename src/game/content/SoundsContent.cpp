/*
 * Turns the parsed sound settings into linked audio assets in two passes. The first pass reads and
 * checks the whole tree into plain entry structs and uses the registry only to look names up; the
 * second creates the mixer, the manager, the clips and the sounds and joins them by pointer. A bad
 * value therefore stops the load while nothing has been created yet. One AssetNames object goes
 * through the whole first pass, so names of different kinds of asset are checked against each
 * other too. Groups are read before sounds because a sound must name one of them.
 */
#include "game/content/SoundsContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/DataAsset.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Sound.h"

#include <fmt/format.h>

#include <string>
#include <unordered_map>

namespace Content {
namespace {

// This limit and the pitch limit below are also written out in the error texts of ReadSound, so a
// change here needs the same change there.
constexpr double MaxClipLength = 3600;
constexpr double MaxPitch = 3;

struct ClipEntry {
    std::string Asset;
    double Length = 0;
    float Volume = 1;
};

// The defaults stand for optional members that the file leaves out. OneShot and Loop are the
// exception: ReadSound overwrites them in any case, with defaults of its own in the BoolOr calls.
struct SoundEntry {
    std::string Asset, Group;
    std::vector<ClipEntry> Clips;
    float PitchMin = 1, PitchMax = 1;
    bool OneShot = true, Loop = false;
    float SpatialBlend = 0;
    Engine::AudioRolloffMode Rolloff = Engine::AudioRolloffMode::Linear;
    float MaxDistance = 100;
};

struct GroupEntry {
    std::string Name, VolumeParameter;
};

// Asset names seen in this file, to refuse a second use before anything is created.
class AssetNames {
public:
    explicit AssetNames(const Engine::AssetRegistry& assets) : _assets(assets) {}

    // Names share one space whatever the kind of asset, so a clip cannot be named like its sound,
    // and two sounds cannot list the same clip name. On a repeat, emplace leaves the old entry
    // alone, so it->second is still the path of the first use.
    std::string Claim(const ContentNode& node) {
        std::string name = node.Id();
        if (auto [it, fresh] = _paths.emplace(name, node.Path()); !fresh)
            node.Fail(fmt::format("an asset name used once in the file (\"{}\" is also at {})", name, it->second));
        // Creating a same-named asset would be refused half-way through loading.
        if (_assets.Find(name))
            node.Fail(fmt::format("a name that is not the name of another data asset (\"{}\" is)", name));
        return name;
    }

private:
    const Engine::AssetRegistry& _assets;
    std::unordered_map<std::string, std::string> _paths;
};

// Both ends are allowed: for a range of 0 to 1, exactly 0 and exactly 1 pass and 1.01 fails.
double NumberIn(const ContentNode& node, double min, double max, const char* expected) {
    double v = node.Number();
    if (v < min || v > max) node.Fail(expected);
    return v;
}

std::vector<GroupEntry> ReadGroups(const ContentNode& list) {
    std::vector<GroupEntry> groups;
    std::unordered_map<std::string, std::string> names, parameters;
    for (const ContentNode& node : list.Items()) {
        node.AllowOnly({"name", "volumeParameter"});
        GroupEntry g;
        ContentNode nameNode = node.Field("name");
        g.Name = nameNode.Id();
        if (auto [it, fresh] = names.emplace(g.Name, nameNode.Path()); !fresh)
            nameNode.Fail(fmt::format("a group name no other group uses (\"{}\" is also at {})", g.Name, it->second));
        // Only parameters that are given enter the map, so several groups may go without one.
        if (auto param = node.Optional("volumeParameter")) {
            g.VolumeParameter = param->Id();
            if (auto [it, fresh] = parameters.emplace(g.VolumeParameter, param->Path()); !fresh)
                param->Fail(fmt::format("a parameter no other group uses (\"{}\" is also at {})", g.VolumeParameter,
                                        it->second));
        }
        groups.push_back(std::move(g));
    }
    if (groups.empty()) list.Fail("at least one mixer group");
    return groups;
}

// The match is exact, so "Linear" is refused. No return follows the last line, so this relies on
// Fail not returning.
Engine::AudioRolloffMode ReadRolloff(const ContentNode& node) {
    std::string text = node.String();
    if (text == "linear") return Engine::AudioRolloffMode::Linear;
    if (text == "logarithmic") return Engine::AudioRolloffMode::Logarithmic;
    node.Fail(fmt::format("\"linear\" or \"logarithmic\" (not \"{}\")", text));
}

SoundEntry ReadSound(const ContentNode& node, AssetNames& names, const std::vector<GroupEntry>& groups) {
    node.AllowOnly({"asset", "group", "clips", "pitch", "oneShot", "loop", "spatialBlend", "rolloff", "maxDistance"});
    SoundEntry s;
    s.Asset = names.Claim(node.Field("asset"));

    ContentNode groupNode = node.Field("group");
    s.Group = groupNode.String();
    bool known = false;
    for (const GroupEntry& g : groups) known = known || g.Name == s.Group;
    if (!known) groupNode.Fail(fmt::format("a group of the mixer (not \"{}\")", s.Group));

    ContentNode clips = node.Field("clips");
    for (const ContentNode& clipNode : clips.Items()) {
        clipNode.AllowOnly({"asset", "length", "volume"});
        ClipEntry c;
        c.Asset = names.Claim(clipNode.Field("asset"));
        ContentNode lengthNode = clipNode.Field("length");
        c.Length = lengthNode.Number();
        // The negated test also refuses NaN, which a plain Length <= 0 would let through.
        if (!(c.Length > 0) || c.Length > MaxClipLength) lengthNode.Fail("a length in seconds above 0 and at most 3600");
        if (auto v = clipNode.Optional("volume")) c.Volume = float(NumberIn(*v, 0, 1, "a volume from 0 to 1"));
        s.Clips.push_back(std::move(c));
    }
    if (s.Clips.empty()) clips.Fail("at least one clip");

    if (auto pitch = node.Optional("pitch")) {
        auto ends = pitch->Items();
        if (ends.size() != 2) pitch->Fail("a pitch range [min, max]");
        double min = ends[0].Number(), max = ends[1].Number();
        // [0.95, 1.05] passes, [1, 1] gives a fixed pitch, and [1.2, 1] fails because its ends are
        // swapped.
        if (!(min > 0) || min > max || max > MaxPitch) pitch->Fail("a pitch range with 0 < min <= max <= 3");
        s.PitchMin = float(min);
        s.PitchMax = float(max);
    }
    // A sound is one-shot unless the file says otherwise, so "loop": true on its own is refused
    // below; "oneShot": false has to go with it.
    s.OneShot = node.BoolOr("oneShot", true);
    s.Loop = node.BoolOr("loop", false);
    // A looping one-shot would be cut off after one round of its clip.
    if (s.OneShot && s.Loop) node.Field("loop").Fail("no loop on a one-shot sound (set \"oneShot\": false)");
    if (auto blend = node.Optional("spatialBlend")) s.SpatialBlend = float(NumberIn(*blend, 0, 1, "a blend from 0 to 1"));
    if (auto rolloff = node.Optional("rolloff")) s.Rolloff = ReadRolloff(*rolloff);
    if (auto distance = node.Optional("maxDistance")) {
        double d = distance->Number();
        if (!(d > 0) || d > 1e6) distance->Fail("a distance above 0 and at most 1e6");
        s.MaxDistance = float(d);
    }
    return s;
}

}  // namespace

LoadedSounds LoadSounds(const ContentNode& root, Engine::AssetRegistry& assets) {
    root.AllowOnly({"manager", "mixer", "sounds"});
    AssetNames names(assets);
    std::string managerName = names.Claim(root.Field("manager"));

    ContentNode mixerNode = root.Field("mixer");
    mixerNode.AllowOnly({"asset", "groups"});
    std::string mixerName = names.Claim(mixerNode.Field("asset"));
    std::vector<GroupEntry> groups = ReadGroups(mixerNode.Field("groups"));

    ContentNode list = root.Field("sounds");
    std::vector<SoundEntry> sounds;
    for (const ContentNode& node : list.Items()) sounds.push_back(ReadSound(node, names, groups));
    if (sounds.empty()) list.Fail("at least one sound");

    LoadedSounds out;
    // The mixer and its groups come first, because the manager points to the mixer and each sound
    // needs both its group and the manager.
    auto& mixer = assets.Create<Engine::AudioMixer>(mixerName);
    for (const GroupEntry& g : groups) mixer.AddGroup(g.Name, g.VolumeParameter);
    auto& manager = assets.Create<Audio::AudioManager>(managerName);
    manager.Mixer = &mixer;
    out.Manager = &manager;
    out.Mixer = &mixer;
    for (SoundEntry& s : sounds) {
        std::vector<Audio::AudioClipWithData> clips;
        for (const ClipEntry& c : s.Clips)
            clips.push_back({&assets.Create<Engine::AudioClip>(c.Asset, c.Length), c.Volume});
        auto& sound = assets.Create<Audio::Sound>(s.Asset);
        sound.Clips = std::move(clips);
        // ReadSound matched this name against the same list the mixer's groups were just made
        // from, so the group is one that was added.
        sound.MixerGroup = mixer.FindGroup(s.Group);
        sound.SpatialBlend = s.SpatialBlend;
        sound.RolloffMode = s.Rolloff;
        sound.MaxDistance = s.MaxDistance;
        sound.Loop = s.Loop;
        sound.PitchMin = s.PitchMin;
        sound.PitchMax = s.PitchMax;
        sound.SetOneShot(s.OneShot);
        sound.SetAudioManager(&manager);
        out.Sounds.push_back(&sound);
    }
    return out;
}

}  // namespace Content
