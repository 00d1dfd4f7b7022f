#pragma once

namespace Services {
class Currency;
}

namespace Services::Statistics {

// Something the lifetime statistics count, published on the message bus where it happens.
struct StatisticEvent {
    enum class Kind { Earned, Spent, TreeFelled, LogsSold, TruckSent, SubLevelCompleted, VaultSecondsPaid };
    Kind What = Kind::TreeFelled;
    double Amount = 1;
    const Currency* Money = nullptr;  // for Earned and Spent
};

}  // namespace Services::Statistics
