#pragma once
#include "engine/core/Color.h"
#include "engine/scene/DataAsset.h"
#include "game/gameplay/model/LumberjackRarity.h"

#include <string>

namespace Engine {
class Material;
class Mesh;
}  // namespace Engine

namespace Data {

// One worker look. Its Id is what a worker's record saves (VisualsId).
class LumberjackVisualData : public Engine::DataAsset {
public:
    int Id = -1;
    bool Male = false;  // generated workers with this look take a male name
    Gameplay::Model::LumberjackRarity Rarity = Gameplay::Model::LumberjackRarity::Common;
    std::string FaceIcon;           // sprite id of the face in list cells; empty: drawn from the colours
    std::string CharacterTemplate;  // template of the character view; empty: the stock character
    std::string Mesh;               // put on the character's renderer; empty: the template's own
    std::string Material;           // likewise
    // The assets Mesh and Material name, found when the content is loaded.
    Engine::Mesh* OwnMesh = nullptr;
    Engine::Material* OwnMaterial = nullptr;
    float Scale = 1;                // uniform scale of the character
    Engine::Color BodyColor{};
    Engine::Color ShirtColor{};
    Engine::Color HatColor{};
};

}  // namespace Data
