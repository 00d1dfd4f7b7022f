#include "engine/platform/StoreReview.h"

#include "engine/Runtime.h"

namespace Engine {

std::shared_ptr<StoreReviewRequest> StoreReview::RequestReviewTicket() {
    auto op = std::make_shared<StoreReviewRequest>();
    if (const Backend* backend = _runtime.FindService<Backend>(); backend && backend->Request) {
        backend->Request(op);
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
    if (const Backend* backend = _runtime.FindService<Backend>(); backend && backend->Launch) {
        backend->Launch(op, ticket);
        return op;
    }
    op->Error = StoreReviewError::NotSupported;
    op->Complete(false);
    return op;
}

}  // namespace Engine
