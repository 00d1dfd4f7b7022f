/*
 * Asks the player for a rating through the platform's review dialog or the game's own review
 * window, and opens the store page. The native way is two routines in a row: RequestTicket obtains
 * a ticket and stores it, and LaunchReview uses it up. Both run on a separate runner object and
 * share one review manager.
 */
#include "game/ui/review/ReviewHelper.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/scene/GameObject.h"
#include "game/boot/RoutineRunner.h"
#include "game/ui/review/ReviewWindow.h"
#include "game/ui/windows/WindowManager.h"
#include "game/variables/BoolVariable.h"

namespace UI::Review {

// A missing variable reads as not rated.
bool ReviewHelper::PlayerRatedApp() const { return _playerRatedTheApp && _playerRatedTheApp->CurrentValue(); }

void ReviewHelper::ShowNativeReviewDialog() {
    if (!_runner) {
        auto& rt = GetRuntime();
        Engine::GameObject& obj = rt.CreateObject("ReviewRoutineRunner");
        _runner = Engine::Ref<Utils::RoutineRunner>(obj.AddComponent<Utils::RoutineRunner>());
        // The runner must survive scene loads, or a change of scene would cut a request short.
        rt.Scenes().DontDestroyOnLoad(obj);
    }
    // Must exist before the routine starts, as both routines use it unchecked.
    if (!_reviewManager) _reviewManager = std::make_unique<Engine::StoreReview>(GetRuntime());
    _runner->StartRoutine(RequestTicket());
}

Engine::Routine ReviewHelper::RequestTicket() {
    auto request = _reviewManager->RequestReviewTicket();
    co_await request;
    // Refused: nothing is shown and nothing is recorded.
    if (request->Error != Engine::StoreReviewError::None || !request->Ticket) co_return;
    _playReviewInfo = request->Ticket;
    if (_runner) _runner->StartRoutine(LaunchReview());
}

Engine::Routine ReviewHelper::LaunchReview() {
    while (!_playReviewInfo) co_await Engine::NextFrame{};
    auto launch = _reviewManager->LaunchReview(*_playReviewInfo);
    co_await launch;
    // A ticket serves one launch; the next one waits for a new ticket.
    _playReviewInfo.reset();
    // A failed launch falls back to the store page, whereas a refused request ends silently.
    if (launch->Error != Engine::StoreReviewError::None) OpenStorePage();
}

void ReviewHelper::ShowCustomReviewDialog() {
    auto* manager = UI::Windows::WindowManager::Instance(GetRuntime());
    if (!manager) {
        Engine::Log::Error("Review - no window manager to open the review window");
        return;
    }
    if (ReviewWindow* window = manager->OpenWindow<ReviewWindow>()) window->Init();
}

void ReviewHelper::Rate() {
    // Without the variable the rating goes unrecorded, but the store page still opens.
    if (_playerRatedTheApp)
        _playerRatedTheApp->SetCurrentValue(true);
    else
        Engine::Log::Error("Review - no \"player rated\" variable to record the rating in");
    OpenStorePage();
}

void ReviewHelper::OpenStorePage() const {
    std::string error;
    if (!Engine::OpenUrl(GetRuntime(), _storeUrl, &error)) Engine::Log::Error("Review - cannot open the store page: {}", error);
}

}  // namespace UI::Review
