#pragma once
#include <memory>
#include <string>

namespace App {

// Reads a console script on a thread of its own, so that a frame loop never waits for a
// line: the loop takes whatever lines have arrived between its frames. "-" reads standard
// input (a test or a player types while the window runs).
class ScriptReader {
public:
    ScriptReader() = default;
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // False, with the reason, when the file cannot be opened.
    bool Start(const std::string& source, std::string& why);
    // The next line that has arrived, if any; never blocks.
    bool TryTake(std::string& line);
    // Every line was taken and the source has ended.
    bool Finished() const;

private:
    struct Shared;
    std::shared_ptr<Shared> _shared;
};

}  // namespace App
