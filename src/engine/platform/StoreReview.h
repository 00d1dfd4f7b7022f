#pragma once
#include "engine/scene/AsyncOperation.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Engine {

class Runtime;

enum class StoreReviewError {
    None = 0,
    NotSupported,  // the platform has no in-app review service
    NoTicket,      // a launch without a valid ticket
    Failed,
};

// Permission from the platform to show its review prompt once.
struct StoreReviewTicket {
    uint64_t Id = 0;
};

class StoreReviewRequest : public AsyncOperation {
public:
    StoreReviewError Error = StoreReviewError::None;
    std::optional<StoreReviewTicket> Ticket;  // set when Error is None
};

class StoreReviewLaunch : public AsyncOperation {
public:
    StoreReviewError Error = StoreReviewError::None;
};

// The platform's in-app review prompt. A desktop has none: every request and launch ends
// with NotSupported, and the prompt opens nothing. Whether the prompt really shows is the platform's choice.
class StoreReview {
public:
    // A stand-in platform of a runtime (tests): `runtime.Service<StoreReview::Backend>()`.
    // Each function completes (now or later) the operation it is given; empty functions
    // give the desktop answers.
    struct Backend {
        std::function<void(std::shared_ptr<StoreReviewRequest>)> Request;
        std::function<void(std::shared_ptr<StoreReviewLaunch>, StoreReviewTicket)> Launch;
    };

    explicit StoreReview(Runtime& runtime) : _runtime(runtime) {}

    std::shared_ptr<StoreReviewRequest> RequestReviewTicket();
    std::shared_ptr<StoreReviewLaunch> LaunchReview(const StoreReviewTicket& ticket);

private:
    Runtime& _runtime;
};

}  // namespace Engine
