#pragma once
#include "engine/scene/Component.h"

#include <vector>

namespace Engine {
class GameObject;
}
namespace Gameplay::Model {
class CompanyModel;
}

namespace Gameplay::View {

// The sawmill scenery that grows with the company level.
class SawmillView : public Engine::Component {
public:
    struct UnlockData {
        int Level = 0;  // the company level that shows it
        std::vector<Engine::GameObject*> Objects;
    };

    SawmillView(Model::CompanyModel* companyModel, std::vector<UnlockData> unlocks)
        : _companyModel(companyModel), _unlocks(std::move(unlocks)) {}

protected:
    void Start() override;

private:
    void ShowUpTo(int companyLevel);

    Model::CompanyModel* _companyModel = nullptr;
    std::vector<UnlockData> _unlocks;  // by rising level
};

}  // namespace Gameplay::View
