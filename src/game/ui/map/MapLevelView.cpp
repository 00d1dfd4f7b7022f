#include "game/ui/map/MapLevelView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/MapLevel.h"
#include "game/services/levelprogress/LevelProgressService.h"

namespace UI::Map {

void MapLevelView::Start() {
    // The picture's own tint is what "unchanged" means for it.
    if (_mapImage) _pictureColor = _mapImage->Color;
    Reload();
    if (_levelProgressService)
        Disposables().Add(_levelProgressService->LevelProgressChanged().Subscribe([this](const Data::MapLevel* level) {
            // Levels are matched by address, so events about other levels leave this page alone.
            if (level == _level) Reload();
        }));
}

void MapLevelView::Reload() {
    if (!_level || !_levelProgressService) return;
    SetLocked(_levelProgressService->GetLevelProgressState(*_level) == Services::LevelProgress::LevelProgressState::Locked);
}

void MapLevelView::SetLocked(bool locked) {
    // The picture is a flat panel of the chapter's colour: black would leave an empty black
    // box, so a locked chapter keeps its colour, dimmed, under the lock.
    const Engine::Color& c = _pictureColor;
    if (_mapImage) _mapImage->Color = locked ? Engine::Color{c.R * LockedShade, c.G * LockedShade, c.B * LockedShade, c.A} : c;
    if (_lockImage) _lockImage->SetActive(locked);
}

}  // namespace UI::Map
