#pragma once
#include "engine/core/Color.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Scheduler.h"
#include "engine/ui/WorldWidget.h"
#include "engine/scene/Object.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/JobType.h"

#include <array>
#include <string>

namespace Data {
class ExperienceData;
}
namespace Engine {
class Camera;
}
namespace UI::Styles {
class JobIconsList;
}

namespace Gameplay::View::Lumberjacks {

class LumberjackView;

// The display floating over a worker: name, level, experience bar, the icons of its jobs and,
// while it carries a log, the walk left to the storage; a badge in the level, facing the camera.
class LumberjackHudUi : public Engine::UI::WorldWidget {
public:
    static constexpr float CarryTickSeconds = 0.5f;

    struct JobIcon {
        std::string Sprite;
        bool Shown = false;
    };

    // Either may be null: no experience table reads every level as below the maximum with an
    // empty bar; no icon list leaves the icons without sprites.
    LumberjackHudUi(const Data::ExperienceData* experience, const ::UI::Styles::JobIconsList* jobIcons);

    std::string NameText;
    std::string LevelText;
    float XpSlider = 0;
    Engine::Color XpFillColor{};
    bool LevelUpShown = false;
    std::array<JobIcon, 2> JobIcons;
    // The carry bar and countdown are filled while a countdown runs and shown while one does.
    bool CarryShown = false;
    float CarryProgressSlider = 0;
    std::string CarryProgressTimer;
    // Under the pointer: its label wins over every other.
    bool Hovered = false;

    void Refresh() override;

    void Init(const Model::LumberjackPtr& lumberjack, LumberjackView* view);
    void ReloadJobIcons(Systems::Jobs::JobType availableJobs);

    const Model::LumberjackPtr& Lumberjack() const { return _lumberjack; }
    LumberjackView* View() const { return _view; }
    Engine::Camera* FacedCamera() const { return _camera.Get(); }

    // "Lv.MAX" at or past the rarity's maximum level, else "Lv.{level}".
    static std::string LevelTextFor(int level, int maxLevel);
    // The whole seconds of walk left: floor(remaining / speed + 1); 0 when the speed is not
    // positive, which no walking agent has.
    static int CarrySecondsLeft(float remainingDistance, float speed);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void RefreshLevel();
    void RefreshExperience();
    void OnCarriedLogChanged(bool carrying);
    void StartCarryCountdown();
    void StopCarryCountdown();
    void CarryTick();

    const Data::ExperienceData* _experienceData;
    const ::UI::Styles::JobIconsList* _jobIconsList;
    Engine::Ref<Engine::Camera> _camera;
    Model::LumberjackPtr _lumberjack;
    LumberjackView* _view = nullptr;
    Engine::Rx::CompositeDisposable _disposable;
    float _startDistance = 0;
    Engine::Rx::Scheduler::TimerId _carryTimer = 0;
    bool _started = false;
};

}  // namespace Gameplay::View::Lumberjacks
