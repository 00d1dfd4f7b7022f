#include "game/data/LumberjackVisualsList.h"

#include "engine/core/Log.h"

namespace Data {

using Gameplay::Model::LumberjackRarity;

void LumberjackVisualsList::OnEnable() { BuildLookup(); }

// Stores pointers to the looks, not copies, under the Id each has at this moment. Null entries are
// skipped, and within one list a later duplicate id also replaces an earlier one.
void LumberjackVisualsList::BuildLookup() {
    _data.clear();
    // Later lists win, so a special look can stand in for a drawn one with the same id.
    for (const Looks* list : {&_commonVisuals, &_uncommonVisuals, &_rareVisuals, &_epicVisuals, &_specialVisuals})
        for (const LumberjackVisualData* look : *list)
            if (look) _data[look->Id] = look;
}

const LumberjackVisualData& LumberjackVisualsList::Get(int id) const {
    auto it = _data.find(id);
    if (it != _data.end()) return *it->second;
    Engine::Log::Error("Unable to find visuals {}", id);
    // Falls back to the first common look, or to _missingLook when that list is empty or starts
    // with a null.
    return _commonVisuals.empty() || !_commonVisuals.front() ? _missingLook : *_commonVisuals.front();
}

const LumberjackVisualsList::Looks& LumberjackVisualsList::GetVisuals(LumberjackRarity rarity) const {
    switch (rarity) {
        case LumberjackRarity::Common: return _commonVisuals;
        case LumberjackRarity::Uncommon: return _uncommonVisuals;
        case LumberjackRarity::Rare: return _rareVisuals;
        case LumberjackRarity::Epic: return _epicVisuals;
        // Legendary has no list to draw from, so it is logged and answered with the common looks,
        // like an unknown value.
        case LumberjackRarity::Legendary: break;
    }
    Engine::Log::Error("Unknown rarity \"{}\"", int(rarity));
    return _commonVisuals;
}

const LumberjackVisualData& LumberjackVisualsList::GetRandomVisual(Engine::Random& random, LumberjackRarity rarity) const {
    const Looks& looks = GetVisuals(rarity);
    // Range(0, 0) draws nothing, so an empty list leaves the generator where it was.
    int index = random.Range(0, int(looks.size()));
    // Three looks give an index from 0 to 2. An empty list gives 0, which fails the size test, and
    // a null entry takes the fallback without a second draw.
    if (index < int(looks.size()) && looks[size_t(index)]) return *looks[size_t(index)];
    Engine::Log::Error("No looks to draw for rarity \"{}\"", int(rarity));
    return _commonVisuals.empty() || !_commonVisuals.front() ? _missingLook : *_commonVisuals.front();
}

const std::string& LumberjackVisualsList::GetRandomName(Engine::Random& random, const LumberjackVisualData& look) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string noName;
    const std::vector<std::string>& names = look.Male ? _maleNames : _femaleNames;
    int index = random.Range(0, int(names.size()));
    if (index < int(names.size())) return names[size_t(index)];
    Engine::Log::Error("No {} names to draw", look.Male ? "male" : "female");
    return noName;
}

void LumberjackVisualsList::SetNames(std::vector<std::string> male, std::vector<std::string> female) {
    _maleNames = std::move(male);
    _femaleNames = std::move(female);
}

void LumberjackVisualsList::SetVisuals(Looks common, Looks uncommon, Looks rare, Looks epic, Looks special) {
    _commonVisuals = std::move(common);
    _uncommonVisuals = std::move(uncommon);
    _rareVisuals = std::move(rare);
    _epicVisuals = std::move(epic);
    _specialVisuals = std::move(special);
    // While disabled the index is left alone, since OnEnable builds it. When enabled it must be
    // rebuilt at once, or Get would keep answering from the replaced lists.
    if (IsEnabled()) BuildLookup();
}

void LumberjackVisualsList::ImportMaleNames() {
    ImportNames(_nameImportField, _maleNames);
    _nameImportField.clear();
}

void LumberjackVisualsList::ImportFemaleNames() {
    ImportNames(_nameImportField, _femaleNames);
    _nameImportField.clear();
}

// Replaces the target with the pieces between line breaks. Two names with one break between them
// give two entries; a break at the very end adds an empty last one, and empty text gives a single
// empty entry.
void LumberjackVisualsList::ImportNames(const std::string& names, std::vector<std::string>& target) {
    target.clear();
    size_t start = 0;
    while (true) {
        size_t end = names.find('\n', start);
        if (end == std::string::npos) {
            target.push_back(names.substr(start));
            return;
        }
        target.push_back(names.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace Data
