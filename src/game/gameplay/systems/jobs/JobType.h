#pragma once
#include <array>
#include <string_view>

namespace Gameplay::Systems::Jobs {

// Kinds of work, as flags; a worker's assigned jobs combine them.
enum class JobType : int { Invalid = 0, Chop = 1, Truncate = 2, Carry = 4, Command = 8, All = -1 };

inline constexpr JobType operator|(JobType a, JobType b) { return JobType(int(a) | int(b)); }
inline constexpr JobType operator&(JobType a, JobType b) { return JobType(int(a) & int(b)); }
inline constexpr bool HasFlag(JobType set, JobType flag) { return (int(set) & int(flag)) == int(flag) && int(flag) != 0; }

// The kinds a job can be, each once.
inline constexpr std::array<JobType, 4> SingleJobTypes = {JobType::Chop, JobType::Truncate, JobType::Carry, JobType::Command};

// The name of one kind (also the worker graph's event for it); "Invalid" for anything else.
constexpr std::string_view ToString(JobType type) {
    switch (type) {
        case JobType::Chop: return "Chop";
        case JobType::Truncate: return "Truncate";
        case JobType::Carry: return "Carry";
        case JobType::Command: return "Command";
        default: return "Invalid";
    }
}

// The kind of that name, or Invalid.
constexpr JobType JobTypeFromString(std::string_view name) {
    for (JobType t : SingleJobTypes)
        if (ToString(t) == name) return t;
    return JobType::Invalid;
}

}  // namespace Gameplay::Systems::Jobs
