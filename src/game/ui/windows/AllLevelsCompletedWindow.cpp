/*
 * Celebrates the end of the map and can start it again as a new season. Start does the work needed
 * once per object, while Init can run again for a reused window and renews the effect, the text
 * and the button's subscription. A press leads to StartNewSeason, which resets the progress,
 * closes the window and loads the first sub-level.
 */
#include "game/ui/windows/AllLevelsCompletedWindow.h"

#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/analytics/AnalyticsEvent.h"
#include "game/boot/SceneLoader.h"
#include "game/gameplay/ui/ParticleEffect.h"
#include "game/services/season/SeasonModel.h"

namespace UI::Windows {

void AllLevelsCompletedWindow::Start() {
    Window::Start();
    // Belongs in Start, not Init: it multiplies the current scale, so repeating it would compound.
    ScaleToInterface(_particles);
    if (_allLevelsCompletedEvent) _allLevelsCompletedEvent->Publish();
}

void AllLevelsCompletedWindow::Init() {
    Subscriptions().Clear();
    if (_particles) _particles->Play(nullptr, Engine::Vector3(0));
    Services::Season::SeasonModel* season = _season.Season;
    if (_season.NextSeasonText && season) {
        const int next = season->Season.Value() + 1;
        _season.NextSeasonText->Value =
            Services::Season::SeasonModel::BonusText(next, Services::Season::SeasonModel::IncomeMultiplierOf(next));
    }
    if (_season.NewSeasonButton) {
        // Without a season model the button stays visible but cannot be pressed.
        _season.NewSeasonButton->Interactable = season != nullptr;
        Subscriptions().Add(
            _season.NewSeasonButton->OnClick().Subscribe([this](const Engine::Rx::Unit&) { StartNewSeason(); }));
    }
}

void AllLevelsCompletedWindow::StartNewSeason() {
    if (!_season.Season) return;
    const Engine::FileStore& files = GetRuntime().Files();
    _season.NewSeason.Begin(files);
    const Data::MapSubLevel* first = _season.NewSeason.FirstSubLevel();
    // The load callback gets this copy and captures no window member, so it does not depend on the
    // window after Close.
    const Services::Season::NewSeason reset = _season.NewSeason;
    Close();
    Utils::SceneLoader::LoadGameplayScene(GetRuntime(), first, [reset, first, &files] { reset.DeleteLevelFiles(files, first); });
}

}  // namespace UI::Windows
