#pragma once
#include "app/CommandLine.h"

#include <iosfwd>

namespace App {

class GameHost;

// The fixed-step loop without a window: a console script, a fixed number of seconds,
// or real-time play with a progress line every few seconds until interrupted.
class HeadlessRunner {
public:
    static constexpr double ProgressEverySeconds = 5.0;

    HeadlessRunner(GameHost& host, const CommandLine& options) : _host(host), _options(options) {}
    int Run();

    static std::string ProgressLine(GameHost& host);
    static constexpr const char* NextButtonPath = "Canvas/LevelCompletedWindow/NextButton";
    static constexpr const char* AcceptTermsPath = "Canvas/TermsOfUseWindow/Frame/AcceptButton";

private:
    int RunScript(std::istream& in);
    int RunFor(double seconds);
    int RunRealTime();
    void ContinueAfterCompletion();
    void AcceptTermsIfAsked();

    GameHost& _host;
    const CommandLine& _options;
};

}  // namespace App
