#pragma once
#include "engine/core/Random.h"
#include "engine/scene/DataAsset.h"
#include "game/data/LumberjackVisualData.h"
#include "game/gameplay/model/LumberjackRarity.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Data {

// Worker names and looks: the looks generation draws per rarity, the special looks reached
// only by id, and the lookup by id.
class LumberjackVisualsList : public Engine::DataAsset {
public:
    using Looks = std::vector<const LumberjackVisualData*>;

    const std::vector<std::string>& MaleNames() const { return _maleNames; }
    const std::vector<std::string>& FemaleNames() const { return _femaleNames; }
    const Looks& CommonVisuals() const { return _commonVisuals; }
    const Looks& UncommonVisuals() const { return _uncommonVisuals; }
    const Looks& RareVisuals() const { return _rareVisuals; }
    const Looks& EpicVisuals() const { return _epicVisuals; }
    const Looks& SpecialVisuals() const { return _specialVisuals; }

    // The look with that id; an unknown id logs and answers the first common look.
    const LumberjackVisualData& Get(int id) const;

    // The looks generation draws for a rarity. Legendary has none of its own: it logs and
    // answers the common ones.
    const Looks& GetVisuals(Gameplay::Model::LumberjackRarity rarity) const;
    // A look of the rarity's list, drawn with one int in [0, count) from the shared generator.
    const LumberjackVisualData& GetRandomVisual(Engine::Random& random, Gameplay::Model::LumberjackRarity rarity) const;
    // A name for a worker with this look, from the male or female list, drawn the same way.
    const std::string& GetRandomName(Engine::Random& random, const LumberjackVisualData& look) const;

    void SetNames(std::vector<std::string> male, std::vector<std::string> female);
    void SetVisuals(Looks common, Looks uncommon, Looks rare, Looks epic, Looks special);

    // Authoring aids: replace a names list with the lines of the import field, then empty it.
    void SetNameImportField(std::string text) { _nameImportField = std::move(text); }
    const std::string& NameImportField() const { return _nameImportField; }
    void ImportMaleNames();
    void ImportFemaleNames();
    // Empties target, then appends the pieces of names cut at every line feed, empty ones too.
    static void ImportNames(const std::string& names, std::vector<std::string>& target);

protected:
    void OnEnable() override;

private:
    void BuildLookup();

    std::vector<std::string> _maleNames;
    std::vector<std::string> _femaleNames;
    std::string _nameImportField;
    Looks _commonVisuals;
    Looks _uncommonVisuals;
    Looks _rareVisuals;
    Looks _epicVisuals;
    Looks _specialVisuals;
    std::unordered_map<int, const LumberjackVisualData*> _data;
    // Answered only when the common list is empty, which content never allows.
    LumberjackVisualData _missingLook;
};

}  // namespace Data
