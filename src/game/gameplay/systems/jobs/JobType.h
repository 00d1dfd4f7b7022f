#pragma once

namespace Gameplay::Systems::Jobs {

// Kinds of work, as flags; a worker's assigned jobs combine them.
enum class JobType : int { Invalid = 0, Chop = 1, Truncate = 2, Carry = 4, Command = 8, All = -1 };

inline constexpr JobType operator|(JobType a, JobType b) { return JobType(int(a) | int(b)); }
inline constexpr JobType operator&(JobType a, JobType b) { return JobType(int(a) & int(b)); }
inline constexpr bool HasFlag(JobType set, JobType flag) { return (int(set) & int(flag)) == int(flag) && int(flag) != 0; }

}  // namespace Gameplay::Systems::Jobs
