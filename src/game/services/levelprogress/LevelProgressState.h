/*
 * Names the three stages of a level or sub-level and gives each a text; a value outside the enum
 * reads as Locked.
 */
#pragma once

namespace Services::LevelProgress {

enum class LevelProgressState { Locked = 0, InProgress = 1, Completed = 2 };

inline const char* ToString(LevelProgressState state) {
    switch (state) {
        case LevelProgressState::Locked: return "Locked";
        case LevelProgressState::InProgress: return "InProgress";
        case LevelProgressState::Completed: return "Completed";
    }
    return "Locked";
}

}  // namespace Services::LevelProgress
