#pragma once
#include "engine/core/Json.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Gameplay::Model {
class LevelModel;
}

namespace App {

class GameHost;

// One command a line, one JSON object a line back: {"ok":true,...} or {"ok":false,"error":"..."}.
class AutomationConsole {
public:
    explicit AutomationConsole(GameHost& host);

    // Runs one line and answers it; blank lines and lines starting with '#' answer
    // {"ok":true,"skipped":true}.
    std::string Execute(const std::string& line);
    bool QuitRequested() const { return _quitRequested; }

private:
    using Args = std::vector<std::string>;
    using Handler = std::function<Engine::Json(const Args&)>;
    void Add(const std::string& name, Handler handler, bool devOnly = false);
    void AddDevelopmentCommands();
    void AddCameraCommands();
    Gameplay::Model::LevelModel* OpenLevel();

    GameHost& _host;
    struct Command {
        Handler Run;
        bool DevOnly;
    };
    std::map<std::string, Command> _commands;
    bool _quitRequested = false;
};

// Thrown by a command to answer {"ok":false,"error":...}.
struct ConsoleError {
    std::string Message;
};

}  // namespace App
