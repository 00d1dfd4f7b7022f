/*
 * Turns one line of text into one action on a running game and one JSON answer. The constructor
 * fills a table of named handlers; Execute splits a line at white space, looks up the first word,
 * applies the gates for development builds and for a game that has quit, and runs the handler on
 * the remaining words. Handlers check their arguments with the parsing helpers and refuse by
 * throwing ConsoleError, which Execute turns into an answer with ok false. They act directly on
 * the host's runtime and content, so each line starts from the state the previous one left.
 */
#include "app/AutomationConsole.h"

#include "app/GameHost.h"
#include "app/StateSnapshot.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/physics/Plane.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfaceTree.h"
#include "game/gameplay/model/BoostersModel.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/gameplay/model/LevelModel.h"
#include "game/gameplay/model/LumberjacksModel.h"
#include "game/gameplay/systems/jobs/JobSystem.h"
#include "game/gameplay/view/LevelView.h"
#include "game/gameplay/view/dropspaces/LogStorage.h"
#include "game/gameplay/view/trees/ChoppedTreeView.h"
#include "game/gameplay/view/trees/TreeView.h"
#include "game/gameplay/view/trees/TruncatedTreeView.h"
#include "game/services/Currency.h"
#include "game/services/companyattributes/CompanyAttributesList.h"
#include "game/gameplay/systems/boosters/BoostersService.h"
#include "game/ui/map/MapWindowPrefab.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

namespace App {
namespace {
// Digits with an optional sign, point and exponent ("12", "-0.5", "+30", "1e3"): hex, "inf"
// and "nan", which the C library would also read, are refused.
bool IsDecimal(std::string_view t) {
    // One cursor is shared by all the steps below, each consuming what it recognises. For "-0.5"
    // the sign moves it to 1, the whole part to 2, the point to 3 and the fraction to 4, the
    // length of the text.
    size_t i = 0;
    auto digits = [&] {
        size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i - from;
    };
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t whole = digits(), fraction = 0;
    if (i < t.size() && t[i] == '.') {
        ++i;
        fraction = digits();
    }
    // Digits may be missing on one side of the point but not on both: "5." and ".5" pass, "." and
    // "+" do not.
    if (whole + fraction == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        // An exponent mark needs digits after it, so "1e" and "1e+" are refused.
        if (digits() == 0) return false;
    }
    // Anything left over spoils the number: "12abc" stops the cursor at 2 of 5.
    return i == t.size();
}

// A finite number in plain decimal form; anything else is refused.
double ParseNumber(const std::string& text, const char* what) {
    // A text above 32 characters is refused without being quoted, so the answer does not echo a
    // long input back.
    if (text.empty() || text.size() > 32) throw ConsoleError{fmt::format("{} must be a number", what)};
    if (!IsDecimal(text))
        throw ConsoleError{fmt::format("{} must be a decimal number, not \"{}\"", what, text)};
    // std::from_chars takes a leading minus but no plus, so a plus is stepped over: "+30" is read
    // from the 3.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    double v = 0;
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), v);
    // The form alone does not bound the size: "1e999" passes IsDecimal, but from_chars reports it
    // as out of range. Callers can therefore rely on a finite value and need no NaN check of their
    // own.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        throw ConsoleError{fmt::format("{} must be a number in range, not \"{}\"", what, text)};
    return v;
}

// Takes exactly one word and compares it case by case, so "On" or "1" gives the usage error.
bool ParseOnOff(const std::vector<std::string>& args, const char* command) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
        throw ConsoleError{fmt::format("usage: {} on|off", command)};
    return args[0] == "on";
}

// Judges the value and not the spelling: "1e3" is accepted as 1000, while "2.5" fails because its
// whole part is 2. The range is symmetric, so -2147483648 is refused although an int could hold
// it.
int WholeNumber(const std::string& text, const char* what) {
    double v = ParseNumber(text, what);
    if (v != double(long(v)) || v < -2147483647.0 || v > 2147483647.0)
        throw ConsoleError{fmt::format("{} must be a whole number", what)};
    return int(v);
}

// The count leaves out the command word. Execute splits at white space and knows no quoting, so an
// argument with a blank in it counts as two and ends here.
void ExpectArgs(const std::vector<std::string>& args, size_t n, const std::string& usage) {
    if (args.size() != n) throw ConsoleError{fmt::format("usage: {}", usage)};
}

// "<command> Ninja|Rabbit|SpeedUp": every booster kind.
std::string BoosterUsage(const char* command) {
    // The separator starts as a blank and becomes a bar after the first name, which sets the
    // command apart from the list of choices.
    std::string usage = command;
    char sep = ' ';
    for (std::string_view name : Gameplay::Model::BoosterTypeNames) {
        usage += sep;
        usage += name;
        sep = '|';
    }
    return usage;
}

// Advancing is capped so that one line cannot hang the console for hours.
constexpr double MaxAdvanceSeconds = 7 * 24 * 3600.0;
// One move of the wall clock stays within 100 years (of 365.25 days).
constexpr double MaxClockShiftSeconds = 100 * 365.25 * 24 * 3600.0;
}  // namespace

// Every handler captures this, so the table is bound to this very console object: copied into
// another console, it would still act on the first one. Registration runs nothing; the host is
// used when a line is executed.
AutomationConsole::AutomationConsole(GameHost& host) : _host(host) {
    Add("advance", [this](const Args& a) {
        ExpectArgs(a, 1, "advance SECONDS");
        double s = ParseNumber(a[0], "SECONDS");
        // Both ends are allowed; the upper one is 7 * 24 * 3600 = 604800 seconds. The check comes
        // before Advance, so a refused line runs no frames.
        if (s < 0 || s > MaxAdvanceSeconds)
            throw ConsoleError{fmt::format("SECONDS must be between 0 and {}", MaxAdvanceSeconds)};
        _host.Advance(s);
        return Engine::Json{{"gameTime", _host.Runtime().GetTime().GameTime}};
    });
    Add("clock", [this](const Args& a) {
        ExpectArgs(a, 1, "clock +SECONDS|-SECONDS");
        // The sign is required although ParseNumber could do without it: "clock 60" is refused,
        // which makes plain that the number is a shift and not a time to set.
        if (a[0].empty() || (a[0][0] != '+' && a[0][0] != '-')) throw ConsoleError{"usage: clock +SECONDS|-SECONDS"};
        double s = ParseNumber(a[0], "SECONDS");
        // The limit is 100 * 365.25 * 24 * 3600 = 3155760000 seconds for one line; nothing here
        // adds up the shifts of several lines.
        if (std::fabs(s) > MaxClockShiftSeconds)
            throw ConsoleError{fmt::format("SECONDS must be between -{0} and +{0} (100 years)", MaxClockShiftSeconds)};
        _host.Runtime().Clock().Shift(s);
        return Engine::Json{{"utc", _host.Runtime().Clock().Now()}};
    });
    Add("state", [this](const Args& a) {
        ExpectArgs(a, 0, "state");
        return Engine::Json{{"state", StateSnapshot(_host)}};
    });
    Add("focus", [this](const Args& a) {
        _host.Runtime().App().SetFocus(ParseOnOff(a, "focus"));
        // An empty object is enough for a command with nothing to report: Execute puts ok true in
        // front of the handler's fields.
        return Engine::Json::object();
    });
    Add("pause", [this](const Args& a) {
        _host.Runtime().App().SetPaused(ParseOnOff(a, "pause"));
        return Engine::Json::object();
    });
    Add("save", [this](const Args& a) {
        ExpectArgs(a, 0, "save");
        // The result is an error text, and an empty one means the save went through.
        std::string error = _host.Runtime().App().RequestSave();
        if (!error.empty()) throw ConsoleError{"the save failed: " + error};
        return Engine::Json::object();
    });
    Add("quit", [this](const Args& a) {
        ExpectArgs(a, 0, "quit");
        // Set before the save is tried, so the request to quit stands even when the handler throws
        // below and the answer says ok false.
        _quitRequested = true;
        // The save at quit runs now, so that the answer can say whether it was written.
        auto& app = _host.Runtime().App();
        app.Quit();
        if (!app.QuitSaveError().empty()) throw ConsoleError{"the save at quit failed: " + app.QuitSaveError()};
        return Engine::Json::object();
    });
    Add("log", [this](const Args& a) {
        ExpectArgs(a, 0, "log");
        Engine::Json lines = Engine::Json::array();
        // Read before Take, so the count describes the capture as it was before its lines were
        // drawn out.
        const size_t dropped = _host.LogCapture().Dropped();
        for (auto& e : _host.LogCapture().Take())
            lines.push_back({{"level", Engine::ToString(e.Level)}, {"message", Engine::StripRichText(e.Message)}});
        // The oldest lines went when more than the ring holds came in since the last call.
        return Engine::Json{{"lines", lines}, {"dropped", dropped}};
    });
    Add("ui", [this](const Args& a) {
        // Past this check a single argument can only be "all", so the number of arguments alone
        // serves as the flag for DescribeInterface.
        if (a.size() > 1 || (a.size() == 1 && a[0] != "all")) throw ConsoleError{"usage: ui [all]"};
        Engine::Json widgets = Engine::Json::array();
        for (const auto& w : Engine::UI::DescribeInterface(_host.Runtime(), a.size() == 1))
            widgets.push_back({{"path", w.Path}, {"kind", w.Kind}, {"text", Engine::StripRichText(w.Text)},
                               {"shown", w.Shown}, {"interactable", w.Interactable},
                               {"rect", {{"x", w.X}, {"y", w.Y}, {"w", w.W}, {"h", w.H}}}});
        return Engine::Json{{"widgets", widgets}};
    });
    Add("click", [this](const Args& a) {
        ExpectArgs(a, 1, "click PATH");
        std::string error = Engine::UI::ClickPath(_host.Runtime(), a[0]);
        // ClickPath explains a failure in words and returns an empty text on success; its words go
        // into the answer unchanged. The hold and scroll commands follow the same pattern.
        if (!error.empty()) throw ConsoleError{error};
        return Engine::Json{{"clicked", a[0]}};
    });
    Add("hold", [this](const Args& a) {
        ExpectArgs(a, 2, "hold PATH SECONDS");
        double s = ParseNumber(a[1], "SECONDS");
        if (s < 0 || s > MaxAdvanceSeconds)
            throw ConsoleError{fmt::format("SECONDS must be between 0 and {}", MaxAdvanceSeconds)};
        // HoldPath is handed the way to run the game, so the time passes inside the call and not
        // before or after it. The limit above matters for the same reason as in advance.
        std::string error = Engine::UI::HoldPath(_host.Runtime(), a[0], s, [this](double seconds) { _host.Advance(seconds); });
        if (!error.empty()) throw ConsoleError{error};
        return Engine::Json{{"held", a[0]}, {"seconds", s}, {"gameTime", _host.Runtime().GetTime().GameTime}};
    });
    Add("scroll", [this](const Args& a) {
        ExpectArgs(a, 2, "scroll PATH NOTCHES");
        double notches = ParseNumber(a[1], "NOTCHES");
        // The limit works in both directions, and the sign is passed on to ScrollPath.
        if (std::fabs(notches) > 1000) throw ConsoleError{"NOTCHES must be between -1000 and 1000"};
        std::string error = Engine::UI::ScrollPath(_host.Runtime(), a[0], float(notches));
        if (!error.empty()) throw ConsoleError{error};
        return Engine::Json{{"scrolled", a[0]}, {"notches", notches}};
    });
    Add("tap", [this](const Args& a) {
        ExpectArgs(a, 2, "tap X Y");
        // A tap that meets no interface is not an error: the answer is still ok, with interface
        // false and control null. Scripts must read these fields to learn what was hit.
        Engine::Vector2 p(float(ParseNumber(a[0], "X")), float(ParseNumber(a[1], "Y")));
        auto hit = Engine::UI::EventSystem::TapAt(_host.Runtime(), p);
        return Engine::Json{{"interface", hit.Target != nullptr},
                            {"control", hit.Control ? Engine::Json(hit.Control->Name()) : Engine::Json(nullptr)},
                            {"activated", hit.Activated}};
    });
    AddCameraCommands();
    AddDevelopmentCommands();
}

// Where the level camera looks: a test presses the window at a ground point and checks that
// the point stayed under the pointer.
void AutomationConsole::AddCameraCommands() {
    Add("ground", [this](const Args& a) {
        ExpectArgs(a, 2, "ground X Y");
        const Engine::Camera* camera = Engine::Camera::Main(_host.Runtime());
        // A camera that belongs to another runtime counts as no camera, so the answer cannot
        // describe a different game in the same process.
        if (!camera || &camera->GetRuntime() != &_host.Runtime()) throw ConsoleError{"no level camera"};
        // With a picture 720 pixels high, a Y of 100 from the top becomes 620 for the camera.
        const float x = float(ParseNumber(a[0], "X")), y = float(ParseNumber(a[1], "Y"));
        // Screen points from the top left; the camera's run up from the bottom.
        const Engine::Ray ray = camera->ScreenPointToRay(Engine::Vector3(x, float(camera->PixelHeight()) - y, 0));
        float enter = 0;
        // The ground is the plane y = 0. A distance of zero or less is refused, so a point behind
        // the camera is not reported as ground; writing the test as !(enter > 0) refuses NaN as
        // well.
        if (!Engine::Plane(Engine::Vector3(0, 1, 0), Engine::Vector3(0.0f)).Raycast(ray, enter) || !(enter > 0))
            throw ConsoleError{"no ground at that point"};
        const Engine::Vector3 p = ray.GetPoint(enter);
        return Engine::Json{{"x", p.x}, {"y", p.y}, {"z", p.z}};
    });
    // The counterpart of ground: it takes a world point and gives screen coordinates from the top
    // left, so the result can be passed back to ground or tap.
    Add("project", [this](const Args& a) {
        ExpectArgs(a, 3, "project X Y Z");
        const Engine::Camera* camera = Engine::Camera::Main(_host.Runtime());
        if (!camera || &camera->GetRuntime() != &_host.Runtime()) throw ConsoleError{"no level camera"};
        const Engine::Vector3 world(float(ParseNumber(a[0], "X")), float(ParseNumber(a[1], "Y")),
                                    float(ParseNumber(a[2], "Z")));
        const Engine::Vector3 p = camera->WorldToScreenPoint(world);
        // The height is flipped back to count from the top. A point behind the camera still gets
        // an x and y, so inFront has to be read before they are used.
        return Engine::Json{{"x", p.x}, {"y", float(camera->PixelHeight()) - p.y}, {"inFront", p.z > 0}};
    });
}

// Each command registered here passes true as the last argument of Add, which makes Execute refuse
// it outside a development build. A new command that changes progress directly needs the same
// flag.
void AutomationConsole::AddDevelopmentCommands() {
    Add(
        "give",
        [this](const Args& a) {
            ExpectArgs(a, 2, "give coins|gems|xp AMOUNT");
            double amount = ParseNumber(a[1], "AMOUNT");
            // The upper bound stays well below the largest double, about 1.8e308, which leaves
            // room for the sum with what is already owned.
            if (amount < 0 || amount > 1e300) throw ConsoleError{"AMOUNT must be between 0 and 1e300"};
            const auto& c = _host.GameContent();
            // The name and the presence of the asset are tested together, so a currency that is
            // not loaded falls through to the usage error at the end instead of being
            // dereferenced.
            if (a[0] == "coins" && c.Coins) {
                c.Coins->AddMoneySafe(amount);
                return Engine::Json{{"coins", c.Coins->Amount.Value()}};
            }
            if (a[0] == "gems" && c.Gems) {
                c.Gems->AddMoneySafe(amount);
                return Engine::Json{{"gems", c.Gems->Amount.Value()}};
            }
            if (a[0] == "xp" && c.Company) {
                // Experience is added as an int, whose largest value is 2147483647, so the cast
                // below needs this tighter limit. It also drops a fraction: 10.9 adds 10.
                if (amount > 2e9) throw ConsoleError{"xp AMOUNT must be at most 2e9"};
                c.Company->AddXp(int(amount));
                return Engine::Json{{"xp", c.Company->CurrentXp.Value()}};
            }
            throw ConsoleError{"usage: give coins|gems|xp AMOUNT"};
        },
        true);
    // What the upgrades window's buy button does.
    Add(
        "buy-upgrade",
        [this](const Args& a) {
            ExpectArgs(a, 1, "buy-upgrade ID");
            const auto& c = _host.GameContent();
            Services::CompanyAttributes::CompanyAttribute<>* target = nullptr;
            if (c.Upgrades)
                for (auto* u : c.Upgrades->AllAttributes())
                    if (u->Engine::DataAsset::Name() == a[0]) target = u;
            // The checks run from lookup to level to purchase. TryBuy comes last because it is the
            // step that can spend coins, so the earlier refusals cost nothing.
            if (!target) throw ConsoleError{fmt::format("no upgrade \"{}\"", a[0])};
            if (!target->CanBeUpgradedAt(c.Company->Level.Value()))
                throw ConsoleError{fmt::format("\"{}\" cannot be upgraded at company level {}", a[0], c.Company->Level.Value())};
            if (!target->TryBuy(*c.Coins)) throw ConsoleError{"not enough coins"};
            return Engine::Json{{"level", target->Level.Value()}, {"coins", c.Coins->Amount.Value()}};
        },
        true);
    // What the detail window's hire button does (without the window's own steps).
    Add(
        "hire",
        [this](const Args& a) {
            ExpectArgs(a, 1, "hire INDEX");
            const auto& c = _host.GameContent();
            auto& list = c.Workforce->HireableLumberjacks;
            double index = ParseNumber(a[0], "INDEX");
            // The range is tested before the cast to long, so the cast sees small values only.
            // With three workers on offer "2" passes, while "3", "-1" and "1.5" are refused; with
            // none on offer every index is.
            if (index < 0 || index >= double(list.size()) || index != double(long(index)))
                throw ConsoleError{fmt::format("INDEX must be a whole number from 0 to {}", long(list.size()) - 1)};
            // A copy of the list's entry, not a reference into the list, so it stays usable below
            // if the purchase takes the entry out.
            auto worker = list[size_t(index)];
            double price = worker->Price;
            // Hiring and paying are separate steps here, so the price has to be checked before the
            // worker changes lists.
            if (!c.Coins->CanAfford(price)) throw ConsoleError{"not enough coins"};
            // Decided before the purchase, since the purchase can change the count. With room for
            // 5, a crew of 4 takes the worker in and a crew of 5 sends it to the inactive list.
            bool toCrew = int(c.Workforce->ActiveLumberjacks.size()) < c.Workforce->MaxActiveLumberjacks();
            if (toCrew)
                c.Workforce->PurchaseLumberjackToActive(worker);
            else
                c.Workforce->PurchaseLumberjackToInactive(worker);
            // Sets the amount directly; only the CanAfford check above keeps it from falling below
            // zero.
            c.Coins->Amount.SetValue(c.Coins->Amount.Value() - price);
            return Engine::Json{{"id", worker->Id()}, {"to", toCrew ? "active" : "inactive"},
                                {"coins", c.Coins->Amount.Value()}};
        },
        true);
    // The road of one log without workers: what a worker's chop, cut and delivery do.
    Add(
        "chop",
        [this](const Args& a) {
            ExpectArgs(a, 2, "chop TREE_ID STRENGTH");
            // OpenLevel throws when no sub-level is open, so the pointer needs no check here or in
            // cut and deliver.
            auto* level = OpenLevel();
            int id = WholeNumber(a[0], "TREE_ID");
            double strength = ParseNumber(a[1], "STRENGTH");
            if (strength <= 0 || strength > 1e6) throw ConsoleError{"STRENGTH must be above 0 and at most 1e6"};
            for (auto* tree : level->Trees())
                if (tree->Id == id) {
                    // The refusals come before the job leaves the board, so a refused chop leaves
                    // the tree open to the workers.
                    if (!tree->IsAlive().Value()) throw ConsoleError{fmt::format("tree {} is felled already", id)};
                    auto* board = _host.GameContent().Level.Jobs;
                    // A chop job that is missing from the board is held by a worker. Going on
                    // would have two choppers at one tree.
                    if (!board->Contains(tree->ChopJob())) throw ConsoleError{fmt::format("a worker is at tree {}", id)};
                    // The chopper has taken the job off the board.
                    board->RemoveJob(tree->ChopJob());
                    tree->Chop(float(strength), tree->GetTransform().Position() + Engine::Vector3(1, 0, 0));
                    // Returning from within the loop means the list of trees is not walked any
                    // further once Chop has run.
                    return Engine::Json{{"health", tree->CurrentHealth.Value()}, {"alive", tree->IsAlive().Value()}};
                }
            throw ConsoleError{fmt::format("no tree {} in this sub-level", id)};
        },
        true);
    Add(
        "cut",
        [this](const Args& a) {
            ExpectArgs(a, 2, "cut TREE_ID STRENGTH");
            auto* level = OpenLevel();
            int id = WholeNumber(a[0], "TREE_ID");
            double strength = ParseNumber(a[1], "STRENGTH");
            if (strength <= 0 || strength > 1e6) throw ConsoleError{"STRENGTH must be above 0 and at most 1e6"};
            auto trunks = level->ChoppedTrees();  // cutting changes the list
            for (auto* trunk : trunks)
                if (trunk->OriginalTree() && trunk->OriginalTree()->Id == id) {
                    // For a trunk a false IsAlive means it cannot be cut yet, whereas in chop the
                    // same test on a tree means it is already down.
                    if (!trunk->IsAlive().Value()) throw ConsoleError{fmt::format("the trunk of tree {} is still falling", id)};
                    auto* board = _host.GameContent().Level.Jobs;
                    // The same rule as in chop: a job off the board belongs to a worker, and the
                    // trunk is left to that worker.
                    if (!board->Contains(trunk->TruncateJob()))
                        throw ConsoleError{fmt::format("a worker is at the trunk of tree {}", id)};
                    board->RemoveJob(trunk->TruncateJob());
                    trunk->Truncate(float(strength));
                    return Engine::Json{{"health", trunk->CurrentHealth.Value()}};
                }
            throw ConsoleError{fmt::format("no trunk of tree {}", id)};
        },
        true);
    Add(
        "deliver",
        [this](const Args& a) {
            ExpectArgs(a, 2, "deliver TREE_ID STORAGE_ID");
            const auto& c = _host.GameContent();
            auto* level = OpenLevel();
            int treeId = WholeNumber(a[0], "TREE_ID"), storageId = WholeNumber(a[1], "STORAGE_ID");
            // The loop has no break, so of several free logs from one tree the last in the list is
            // taken. A carried log is passed over because a worker already has it.
            Gameplay::View::Trees::TruncatedTreeView* log = nullptr;
            for (auto* l : level->TruncatedTrees())
                if (!l->IsCarried && l->OriginalTree() && l->OriginalTree()->Id == treeId) log = l;
            if (!log) throw ConsoleError{fmt::format("no log of tree {} lies in this sub-level", treeId)};
            // A log can lie on the ground and still be spoken for: once a worker has taken the
            // carry job, it is no longer on the board.
            if (!c.Level.Jobs->Contains(log->CarryJob()))
                throw ConsoleError{fmt::format("a worker is on the way to the log of tree {}", treeId)};
            Gameplay::View::DropSpaces::LogStorage* storage = nullptr;
            for (auto* st : c.Level.DropPoints->DropPoints())
                if (st->Id == storageId) storage = st;
            if (!storage) throw ConsoleError{fmt::format("no storage {}", storageId)};
            // The value is read once and used for the room check, the reservation and the
            // processing, so the three agree. Every refusal stands before the first change, which
            // leaves the board and the storage untouched on failure.
            int value = log->LogValue();
            if (!storage->HasRoomFor(value)) throw ConsoleError{fmt::format("storage {} has no room", storageId)};
            if (storage->IsProcessing()) throw ConsoleError{fmt::format("storage {} is busy", storageId)};
            // Pick-up: the job leaves the board and the room is reserved; then the drop-off.
            c.Level.Jobs->RemoveJob(log->CarryJob());
            // The room is reserved before processing starts, in the order a worker's pick-up and
            // drop-off would have.
            storage->LogsAllocated += value;
            storage->AnimateTreeProcessing(value);
            log->Dropped();
            _host.Runtime().Pool().Release(log->GetGameObject());
            // Reads from the storage only: the log's object has gone back to the pool and must not
            // be used any more.
            return Engine::Json{{"allocated", storage->LogsAllocated.Value()}, {"processing", storage->LogProcessingTime}};
        },
        true);
    // What the job toggles of the worker detail window do.
    Add(
        "assign",
        [this](const Args& a) {
            ExpectArgs(a, 2, "assign WORKER_ID none|all|Chop,Truncate,Carry,Command");
            using Gameplay::Systems::Jobs::JobType;
            int id = WholeNumber(a[0], "WORKER_ID");
            // Invalid doubles as the empty set: "none" leaves it as it is, and a list of names is
            // joined onto it.
            JobType jobs = JobType::Invalid;
            if (a[1] == "all") {
                jobs = JobType::All;
            } else if (a[1] != "none") {
                // The whole list is parsed before a worker is looked up, so one unknown name
                // refuses the command without assigning the names before it.
                std::stringstream names(a[1]);
                for (std::string name; std::getline(names, name, ',');) {
                    JobType one = Gameplay::Systems::Jobs::JobTypeFromString(name);
                    if (one == JobType::Invalid) throw ConsoleError{fmt::format("no job kind \"{}\"", name)};
                    jobs = jobs | one;
                }
            }
            auto* m = _host.GameContent().Workforce;
            // Walks both lists through pointers, without copying them, and looks among the active
            // workers first.
            for (auto* list : {&m->ActiveLumberjacks, &m->InactiveLumberjacks})
                for (const auto& w : *list)
                    if (w->Id() == id) {
                        // The jobs are set whether or not the worker stands in the level; the
                        // restart below applies only to one that has a view there.
                        w->AssignedJobs.SetValue(jobs);
                        // The worker starts over at the spawn point, handing back what it held,
                        // so that a script knows where it stands.
                        auto* level = _host.Runtime().Scenes().FindObjectOfType<Gameplay::View::LevelView>();
                        if (level && level->ViewOf(w)) {
                            // w refers to an entry of the list being walked. The copy keeps the
                            // worker at hand through the despawn and spawn, whatever they do to
                            // that entry.
                            auto keep = w;
                            level->DespawnLumberjack(keep);
                            level->SpawnLumberjack(keep);
                        }
                        // Leaves both loops at once, so the lists are not walked on after the
                        // respawn.
                        return Engine::Json{{"id", id}, {"assignedJobs", int(jobs)}};
                    }
            throw ConsoleError{fmt::format("no worker {} in the crew", id)};
        },
        true);
    // What a booster window's start button does.
    Add(
        "start-booster",
        [this](const Args& a) {
            ExpectArgs(a, 1, BoosterUsage("start-booster"));
            auto type = Gameplay::Model::BoosterTypeFromString(a[0]);
            // The type is optional, and an unknown name leaves it empty; it is dereferenced only
            // after this check.
            if (!type) throw ConsoleError{"usage: " + BoosterUsage("start-booster")};
            auto* boosters = _host.GameContent().Boosters;
            if (!boosters) throw ConsoleError{"boosters are not loaded"};
            boosters->Start(*type);
            // The remaining time is read after Start, so it includes what this command added.
            return Engine::Json{{"booster", a[0]}, {"remaining", boosters->DurationRemaining(*type)}};
        },
        true);
    // What the offer button does, for any booster type.
    Add(
        "booster-window",
        [this](const Args& a) {
            ExpectArgs(a, 1, BoosterUsage("booster-window"));
            auto type = Gameplay::Model::BoosterTypeFromString(a[0]);
            if (!type) throw ConsoleError{"usage: " + BoosterUsage("booster-window")};
            // The service is looked up among the objects of the scenes and not in the content, so
            // this command can fail where start-booster works.
            auto* service = _host.Runtime().Scenes().FindObjectOfType<Gameplay::Systems::Boosters::BoostersService>();
            if (!service) throw ConsoleError{"no boosters service is running"};
            service->ShowBoosterWindow(*type);
            // The name is put together from the argument, not read from the interface: "Ninja" is
            // answered as "NinjaWindow".
            return Engine::Json{{"window", a[0] + "Window"}};
        },
        true);
    // Shows or hides the map window as its tab would; made on first use.
    Add(
        "map-window",
        [this](const Args& a) {
            ExpectArgs(a, 1, "map-window open|close");
            // With other words refused here, comparing with "open" is enough below: false can only
            // mean "close".
            if (a[0] != "open" && a[0] != "close") throw ConsoleError{"usage: map-window open|close"};
            if (!UI::Map::ShowMapWindow(_host.Runtime(), a[0] == "open")) throw ConsoleError{"the interface is not loaded"};
            return Engine::Json{{"open", a[0] == "open"}};
        },
        true);
    // What the level-up window's button does: the level and its rewards.
    Add(
        "levelup-company",
        [this](const Args& a) {
            ExpectArgs(a, 0, "levelup-company");
            const auto& c = _host.GameContent();
            if (!c.Company->CanLevelUp()) throw ConsoleError{"the company does not have the experience for a level-up"};
            // Both rewards are read before LevelUp, so they are those of the level being completed
            // and not whatever holds after the step.
            double coins = c.Company->RewardPerLevelNormal().Value();
            double gems = c.Company->RewardPerLevelPremium().Value();
            c.Coins->AddMoneySafe(coins);
            c.Gems->AddMoneySafe(gems);
            c.Company->LevelUp();
            return Engine::Json{{"level", c.Company->Level.Value()}, {"coins", c.Coins->Amount.Value()},
                                {"gems", c.Gems->Amount.Value()}};
        },
        true);
}

// Never returns null: a level that is absent or not yet loaded ends the command with an error. The
// pointer is fetched anew for each command and is not kept.
Gameplay::Model::LevelModel* AutomationConsole::OpenLevel() {
    auto* level = _host.GameContent().Level.Level;
    if (!level || !level->IsLoaded) throw ConsoleError{"no sub-level is open yet"};
    return level;
}

// Adding a name a second time replaces the earlier handler along with its flag, without a warning.
void AutomationConsole::Add(const std::string& name, Handler handler, bool devOnly) {
    _commands[name] = Command{std::move(handler), devOnly};
}

// Gives one JSON answer for a line, whether it worked, was refused or was skipped. What a handler
// changed before it threw is not undone, so ok false does not by itself mean that nothing
// happened.
std::string AutomationConsole::Execute(const std::string& rawLine) {
    std::string line = rawLine;
    // A line cut at the line feed of a CR LF ending still carries the carriage return, so one is
    // taken off.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    // A client waits for one answer a line: a blank line or a comment gets one too.
    if (words.empty() || words[0][0] == '#') return Engine::DumpJson(Engine::Json{{"ok", true}, {"skipped", true}});

    Engine::Json answer;
    auto it = _commands.find(words[0]);
    // The gates run in a fixed order: an unknown name is reported first, then the need for a
    // development build, then a game that has quit. Blank and comment lines were answered above
    // and pass even after the quit.
    if (it == _commands.end()) {
        answer = {{"ok", false}, {"error", fmt::format("unknown command \"{}\"", words[0])}};
    } else if (it->second.DevOnly && !_host.Runtime().App().IsDevelopmentBuild()) {
        answer = {{"ok", false}, {"error", fmt::format("\"{}\" needs a development build (--dev)", words[0])}};
    } else if (_host.HasQuit()) {
        answer = {{"ok", false}, {"error", "the game has quit"}};
    } else {
        try {
            // The command word is left out, so a handler's first argument is a[0].
            Engine::Json result = it->second.Run(std::vector<std::string>(words.begin() + 1, words.end()));
            answer = Engine::Json{{"ok", true}};
            // The handler's fields are laid over the answer, so a handler must not use "ok" as a
            // key: it would replace the one set above.
            for (auto& [k, v] : result.items()) answer[k] = v;
        } catch (const ConsoleError& e) {
            // Only ConsoleError becomes an answer. A handler has to throw that type for whatever
            // the client should read; another exception passes on to the caller of Execute.
            answer = {{"ok", false}, {"error", e.Message}};
        }
    }
    return Engine::DumpJson(answer);
}

}  // namespace App
