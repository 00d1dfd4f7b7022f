#pragma once
#include "engine/platform/StoreReview.h"
#include "engine/routines/Routine.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace Korvel::Variables {
class BoolVariable;
}
namespace Utils {
class RoutineRunner;
}

namespace UI::Review {

// Asks the player to rate the game, through the platform's prompt or the game's own window.
// Once the player pressed a rate button the automatic prompts stop for good.
class ReviewHelper : public Engine::DataAsset {
public:
    // Content wiring: the saved "player rated" flag and the game's store page.
    void Configure(Korvel::Variables::BoolVariable* playerRatedTheApp, std::string storeUrl) {
        _playerRatedTheApp = playerRatedTheApp;
        _storeUrl = std::move(storeUrl);
    }

    bool PlayerRatedApp() const;
    // The platform's prompt; where it cannot be launched the store page opens instead. It
    // does not count as rating.
    void ShowNativeReviewDialog();
    // Opens the game's review window and initialises it.
    void ShowCustomReviewDialog();
    // Records that the player rated and opens the store page.
    void Rate();

    const std::string& StoreUrl() const { return _storeUrl; }
    // Shared by every prompt of the run; null before the first.
    ::Utils::RoutineRunner* SharedRunner() const { return _runner.Get(); }
    const Engine::StoreReview* ReviewClient() const { return _reviewManager.get(); }

private:
    Engine::Routine RequestTicket();
    Engine::Routine LaunchReview();
    void OpenStorePage() const;

    Korvel::Variables::BoolVariable* _playerRatedTheApp = nullptr;
    std::string _storeUrl;
    Engine::Ref<::Utils::RoutineRunner> _runner;
    std::unique_ptr<Engine::StoreReview> _reviewManager;
    std::optional<Engine::StoreReviewTicket> _playReviewInfo;
};

}  // namespace UI::Review
