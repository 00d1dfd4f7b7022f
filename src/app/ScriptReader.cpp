/*
 * Moves script lines from a blocking reader thread to a polling caller. Start opens the source and
 * launches a detached thread, which appends lines to a queue; TryTake removes them in order, and
 * Finished tells when no more will come. Both sides share the queue and its end flag under one
 * mutex. Before a successful Start, both queries return false.
 */
#include "app/ScriptReader.h"

#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

namespace App {

// Held by the reader thread too: a thread still blocked on standard input when the game
// quits is left behind and finds its state alive.
struct ScriptReader::Shared {
    std::mutex Lock;
    std::deque<std::string> Lines;
    bool Ended = false;
};

ScriptReader::~ScriptReader() = default;

bool ScriptReader::Start(const std::string& source, std::string& why) {
    std::shared_ptr<std::istream> in;
    if (source != "-") {
        // Opened on the caller's thread, so a failure can be reported before any thread exists.
        auto file = std::make_shared<std::ifstream>(source);
        if (!*file) {
            why = "cannot read the script \"" + source + "\"";
            return false;
        }
        in = file;
    }
    _shared = std::make_shared<Shared>();
    // The thread holds its own references to the queue and the file, so it needs nothing from the
    // ScriptReader, which may be destroyed first. A null stream means standard input.
    std::thread([shared = _shared, in] {
        std::istream& from = in ? *in : std::cin;
        for (std::string line; std::getline(from, line);) {
            // Locked only after getline returns, so a wait for input never holds up TryTake.
            std::lock_guard<std::mutex> hold(shared->Lock);
            shared->Lines.push_back(std::move(line));
        }
        std::lock_guard<std::mutex> hold(shared->Lock);
        shared->Ended = true;
    }).detach();
    return true;
}

bool ScriptReader::TryTake(std::string& line) {
    if (!_shared) return false;
    std::lock_guard<std::mutex> hold(_shared->Lock);
    if (_shared->Lines.empty()) return false;
    line = std::move(_shared->Lines.front());
    _shared->Lines.pop_front();
    return true;
}

bool ScriptReader::Finished() const {
    if (!_shared) return false;
    std::lock_guard<std::mutex> hold(_shared->Lock);
    // The end flag alone is not enough: lines may still be queued after the source ran out.
    return _shared->Ended && _shared->Lines.empty();
}

}  // namespace App
