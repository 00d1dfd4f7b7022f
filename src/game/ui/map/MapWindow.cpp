/*
 * Keeps the map's header in step with the page shown and picks the page to open on.
 * ScrollToCorrectPage only selects a page on the scroll rect; the page event that follows leads
 * through LoadLevelAtIndex to LoadLevel, which writes the name, flag and progress line. The loaded
 * level is remembered, so that progress events for its own sub-levels rewrite the header and those
 * of other levels are ignored.
 */
#include "game/ui/map/MapWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MapLevel.h"
#include "game/data/MapLevelsList.h"
#include "game/data/MapSubLevel.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/map/MapScrollRect.h"
#include "game/ui/styles/StyleConstants.h"

#include <fmt/format.h>

namespace UI::Map {
namespace {
using Services::LevelProgress::LevelProgressState;
const Engine::Color White{1, 1, 1, 1};
}  // namespace

void MapWindow::Start() {
    Window::Start();
    // The last selected page is replayed on subscribing, so a page chosen before Start still fills
    // the header.
    if (_s.ScrollRect)
        Disposables().Add(_s.ScrollRect->OnPageSelected().Subscribe([this](const int& page) { LoadLevelAtIndex(page); }));
    if (_s.LevelProgressService)
        Disposables().Add(_s.LevelProgressService->SubLevelProgressChanged().Subscribe([this](const Data::MapSubLevel* sub) {
            if (sub && _loadedLevel && sub->ParentLevel == _loadedLevel) LoadLevel(_loadedLevel);
        }));
    ScrollToCorrectPage();
}

void MapWindow::OnEnable() {
    // The first showing scrolls from Start, once the strip is set up.
    if (HasStarted()) ScrollToCorrectPage();
}

void MapWindow::ScrollToCorrectPage() {
    if (!_s.MapLevels || !_s.LevelProgressService || !_s.ScrollRect) return;
    const auto& levels = _s.MapLevels->Levels;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Data::MapLevel* level = levels[i];
        // A level without sub-levels has no last one to ask, and back() on an empty vector is
        // undefined, so it is passed over.
        if (level->SubLevels.empty()) continue;
        // The last sub-level decides, not the level's own state.
        if (_s.LevelProgressService->GetSubLevelProgressState(*level->SubLevels.back()) != LevelProgressState::Completed) {
            // The position in the level list doubles as the page index, which holds because the
            // pages are built in the list's order.
            _s.ScrollRect->SetPageSelected(int(i));
            return;
        }
    }
    // Every level is complete: the page stays, but a first showing still needs its header.
    if (!_loadedLevel) _s.ScrollRect->SetPageSelected(_s.ScrollRect->CurrentPage());
}

void MapWindow::LoadLevelAtIndex(int index) {
    // An index outside the list empties the header, so the previous level's name does not linger.
    if (!_s.MapLevels || index < 0 || size_t(index) >= _s.MapLevels->Levels.size()) {
        LoadEmpty();
        return;
    }
    LoadLevel(_s.MapLevels->Levels[size_t(index)]);
}

void MapWindow::LoadEmpty() {
    _loadedLevel = nullptr;
    if (_s.LevelNameText) _s.LevelNameText->Value.clear();
    if (_s.SubLevelNameText) _s.SubLevelNameText->Value.clear();
    if (_s.FlagImage) _s.FlagImage->GetGameObject().SetActive(false);
}

void MapWindow::LoadLevel(const Data::MapLevel* level) {
    if (!level || !_s.MapLevels) return LoadEmpty();
    _loadedLevel = level;
    // The position in the list gives the chapter number: the third level ends the loop with a at 2
    // and is headed 3.
    int a = 0;
    for (const Data::MapLevel* l : _s.MapLevels->Levels) {
        if (l == level) break;
        ++a;
    }
    if (_s.LevelNameText) _s.LevelNameText->Value = fmt::format("{0}.{1}", a + 1, level->Name);
    if (_s.FlagImage) {
        _s.FlagImage->SpriteId = level->FlagSprite;
        _s.FlagImage->GetGameObject().SetActive(true);
    }
    if (!_s.SubLevelNameText || !_s.LevelProgressService) return;
    const auto& progress = *_s.LevelProgressService;
    std::string subLevelLine;
    bool somethingLeft = false;
    int count = 0;
    // The first sub-level in progress ends the search and supplies the line; count is its number
    // from 1. A locked one only marks the level as unfinished, so a level with locked sub-levels
    // and none in progress gets an empty line, not "Completed".
    for (const Data::MapSubLevel* sub : level->SubLevels) {
        ++count;
        LevelProgressState state = progress.GetSubLevelProgressState(*sub);
        if (state == LevelProgressState::Locked) somethingLeft = true;
        if (state == LevelProgressState::InProgress) {
            subLevelLine = fmt::format("{0}-{1} {2}", a + 1, count, sub->Name);
            somethingLeft = true;
            break;
        }
    }
    Engine::UI::Text& line = *_s.SubLevelNameText;
    // The level's own lock is tested before what the loop found, since a level whose sub-levels
    // are all locked would otherwise show an empty line.
    if (progress.GetLevelProgressState(*level) == LevelProgressState::Locked) {
        // The chapter before this one: its number is this level's position.
        line.Value = fmt::format("Complete chapter {0} to unlock", a);
        line.TextColor = White;
    } else if (!somethingLeft) {
        line.Value = "Completed";
        line.TextColor = Styles::StyleConstants::FullXpBarColor;
    } else {
        line.Value = subLevelLine;
        line.TextColor = White;
    }
}

}  // namespace UI::Map
