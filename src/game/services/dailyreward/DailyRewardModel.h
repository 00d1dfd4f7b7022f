#pragma once
#include "engine/core/Json.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/variables/PersistableDataAsset.h"

#include <cstdint>
#include <string>

namespace Services::DailyReward {

// When the daily gift was last taken, by the wall clock; it is ready again DailyRewardTime
// seconds later (a gift never taken is ready).
class DailyRewardModel final : public ::Variables::Source::Persistance::PersistableDataAsset {
public:
    struct Data {
        int64_t LastClaimedTimestamp = 0;
        ENGINE_JSON_RECORD(Data, LastClaimedTimestamp)
    };

    static constexpr int DefaultDailyRewardTime = 86400;

    int DailyRewardTime = DefaultDailyRewardTime;
    // Whole UTC seconds; 0 when never claimed.
    Engine::Rx::ReactiveProperty<int64_t> LastClaimedTimestamp{0};

    // Seconds until the gift is ready again at `now` (whole UTC seconds); 0 or less when ready.
    int64_t TimeRemaining(int64_t now) const {
        return int64_t(LastClaimedTimestamp.Value()) + DailyRewardTime - int64_t(now);
    }
    bool IsReady(int64_t now) const { return TimeRemaining(now) <= 0; }

    // Makes the gift ready at once (debugging controls).
    void ResetTimer() { LastClaimedTimestamp.SetValue(0); }

    // The key of its entry in the save; a golden save file in the tests pins it.
    static constexpr const char* SaveKey = "DailyRewardModel";
    std::string GetKey() override { return SaveKey; }
    void WriteKey(std::string& out) override { out.assign(SaveKey); }
    std::string GetStringValue() override { return WrittenText(*this); }
    void WriteStringValue(std::string& out) override;
    // Throws Engine::JsonError on a text that is not the record; the time is then unchanged.
    void SetStringValue(const std::string& value) override;
    void ResetToDefaultValue() override { LastClaimedTimestamp.SetValue(0); }

private:
    Data _data;
};

}  // namespace Services::DailyReward
