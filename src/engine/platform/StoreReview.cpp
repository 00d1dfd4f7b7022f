#include "engine/platform/StoreReview.h"

namespace Engine {
namespace {

StoreReview::Backend& TestBackend() {
    static StoreReview::Backend backend;
    return backend;
}

}  // namespace

std::shared_ptr<StoreReviewRequest> StoreReview::RequestReviewTicket() {
    auto op = std::make_shared<StoreReviewRequest>();
    if (auto& request = TestBackend().Request) {
        request(op);
        return op;
    }
    // A desktop has no review service and no store to rate in: the request is refused, so
    // nothing is shown and no browser opens unasked.
    op->Error = StoreReviewError::NotSupported;
    op->Complete(false);
    return op;
}

std::shared_ptr<StoreReviewLaunch> StoreReview::LaunchReview(const StoreReviewTicket& ticket) {
    auto op = std::make_shared<StoreReviewLaunch>();
    if (auto& launch = TestBackend().Launch) {
        launch(op, ticket);
        return op;
    }
    op->Error = StoreReviewError::NotSupported;
    op->Complete(false);
    return op;
}

void StoreReview::SetBackendForTests(Backend backend) { TestBackend() = std::move(backend); }

}  // namespace Engine
