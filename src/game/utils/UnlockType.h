#pragma once

namespace Utils {

// Features that open with the company level; saved as its integer where content holds one.
enum class UnlockType {
    HireLumberjacks = 0,
    InfoTab = 1,
    Vault = 2,
    JobAssign = 3,
};

}  // namespace Utils
