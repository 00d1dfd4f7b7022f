#pragma once
#include <map>
#include <string>

namespace Testing {

// How long a sub-level's work has stood still. A sub-level's own progress moves only when a
// tree falls, a trunk is cut or a log is sold, so a weak worker alone on a big tree holds it
// for many minutes while chopping steadily: a job whose progress rises is work going on too.
class StallWatch {
public:
    // A new sub-level (or the first) starts the watch afresh.
    void Enter(const std::string& subLevel, double now) {
        if (subLevel == _subLevel) return;
        _subLevel = subLevel;
        _progress = -1;
        _best.clear();
        _since = now;
    }
    // Called for each job a worker holds, keyed by its target: only a rise past the best
    // progress seen for that target counts, so jobs passed around without work do not.
    void Job(const std::string& target, double progress, double now) {
        auto [it, fresh] = _best.try_emplace(target, progress);
        if (fresh) return;
        if (progress > it->second) {
            it->second = progress;
            _since = now;
        }
    }
    void SubLevelProgress(double progress, double now) {
        if (progress == _progress) return;
        _progress = progress;
        _since = now;
    }
    double StillFor(double now) const { return now - _since; }

private:
    std::string _subLevel;
    double _progress = -1;
    double _since = 0;
    std::map<std::string, double> _best;  // target: highest progress seen
};

}  // namespace Testing
