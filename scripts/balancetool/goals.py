"""The balance goals, judged on the runs' summaries. Pure functions: the tests feed them small
hand-made summaries."""

ACTIVE = ("greedy", "planner")
# Players who buy: the active ones and the casual one.
BUYERS = ("greedy", "planner", "casual")
EIGHT_H = 8 * 3600.0
TWELVE_H = 12 * 3600.0


def fmt_time(seconds):
    if seconds is None:
        return "-"
    seconds = float(seconds)
    if seconds >= 3600:
        return "%dh%02d" % (seconds // 3600, (seconds % 3600) // 60)
    return "%d:%02d" % (seconds // 60, seconds % 60)


def count(v):
    return "%g" % round(v, 1)


def spread(values, fmt=fmt_time):
    """'median (min-max)' of the values, '-' without any."""
    values = sorted(v for v in values if v is not None)
    if not values:
        return "-"
    n = len(values)
    median = values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2
    if fmt(values[0]) == fmt(values[-1]):
        return fmt(median)
    return "%s (%s-%s)" % (fmt(median), fmt(values[0]), fmt(values[-1]))


def by_strategy(summaries):
    out = {}
    for s in summaries:
        out.setdefault(s["strategy"], []).append(s)
    return out


def _first(s, what):
    return (s.get("firsts") or {}).get(what)


class Goal:
    def __init__(self, name, target):
        self.name, self.target = name, target
        self.measured = {}  # strategy -> text
        self.met = None     # True, False, or None when the runs cannot tell

    def row(self):
        return {"goal": self.name, "target": self.target, "measured": self.measured, "met": self.met}


def evaluate(summaries, hours_cap):
    """Every goal as a row: target, what each strategy measured, met or not."""
    runs = by_strategy(summaries)
    goals = []

    g = Goal("First sub-level with Bob alone", "3-6 min (idle)")
    idle = [_first(s, "sub-level") for s in runs.get("idle", [])]
    g.measured["idle"] = spread(idle)
    if idle:
        g.met = all(v is not None and 180 <= v <= 360 for v in idle)
    goals.append(g)

    g = Goal("First company level-up", "within 90 s")
    values = []
    for st, ss in runs.items():
        # Idle never presses the level-up: when it became possible stands in.
        what = "level-up-possible" if st in ("idle", "casual") else "company-level-up"
        v = [_first(s, what) for s in ss]
        g.measured[st] = spread(v) + (" (possible)" if st in ("idle", "casual") else "")
        values += v
    if values:
        g.met = all(v is not None and v <= 90 for v in values)
    goals.append(g)

    g = Goal("First hire affordable when hiring unlocks", "coins for a hire within 30 s of the unlock")
    delays = []
    for st in ACTIVE:
        d = []
        for s in runs.get(st, []):
            if s.get("hireUnlockedAt") is not None:
                a = s.get("hireAffordableAt")
                d.append(None if a is None else a - s["hireUnlockedAt"])
        if d:
            g.measured[st] = "waits " + spread([x for x in d if x is not None]) + (
                "" if all(x is not None for x in d) else ", %d never" % sum(x is None for x in d))
            delays += d
    if delays:
        g.met = all(x is not None and x <= 30 for x in delays)
    goals.append(g)

    g = Goal("Idle cannot finish chapter 3 in under 10 h", "idle's chapter 3 done after 10 h or never")
    idle_runs = runs.get("idle", [])
    if idle_runs:
        done = [(s.get("chaptersDone") or {}).get("c3") for s in idle_runs]
        # Idle may have a cap of its own (--hours-for): its runs' ends tell how long it played.
        played = min(s.get("end", 0) for s in idle_runs)
        g.measured["idle"] = spread([d for d in done if d]) + (
            "" if all(done) else ", %d of %d not done by %s" % (sum(not d for d in done), len(done), fmt_time(played)))
        if any(d and d < 36000 for d in done):
            g.met = False
        elif played >= 36000 - 60:
            g.met = True
    goals.append(g)

    goals += new_goals(runs, hours_cap)

    g = Goal("Gems have a use in every chapter", "gems spent in each chapter reached (greedy, planner)")
    reached = set()
    spent_in = {}
    for st in ACTIVE:
        for s in runs.get(st, []):
            for ch, n in (s.get("gemsSpent") or {}).items():
                if n > 0:
                    spent_in.setdefault(st, set()).add(ch)
            reached |= set(reached_chapters(s))
    for st in ACTIVE:
        if st in runs:
            chapters = sorted(spent_in.get(st, set()))
            g.measured[st] = "spent in " + (", ".join(chapters) if chapters else "none")
            offers = sorted(set().union(*[set(s.get("gemOfferChapters") or []) for s in runs[st]]))
            g.measured[st] += "; gem offers open in " + (", ".join(offers) if offers else "none")
    if reached:
        used = set().union(*spent_in.values()) if spent_in else set()
        missing = sorted(reached - used)
        if missing:
            g.measured["no use in"] = ", ".join(missing)
        g.met = not missing
    goals.append(g)

    g = Goal("The hire list lets the crew limit be filled", "crew at its limit at the end (greedy, planner)")
    fills = []
    for st in ACTIVE:
        ss = runs.get(st, [])
        if ss:
            full = [bool(s.get("crewFullAtEnd")) for s in ss]
            g.measured[st] = "%d of %d full, crew %s of limit %s, longest wait with room and no candidate %s" % (
                sum(full), len(full), spread([s.get("mostCrew") for s in ss], count),
                spread([s.get("crewLimit") for s in ss], count), spread([s.get("roomWithoutHires") for s in ss]))
            fills += full
    if fills:
        g.met = all(fills)
    goals.append(g)

    g = Goal("At least 6 chapters", ">= 6 chapters on the map")
    chapters = max((len(s.get("chapters") or []) for s in summaries), default=0)
    g.measured["map"] = str(chapters)
    g.met = chapters >= 6 if summaries else None
    goals.append(g)

    return [x.row() for x in goals]


def reached_chapters(summary):
    """Chapters a run played in: those completed, and the one it stopped in."""
    out = set((summary.get("chaptersDone") or {}).keys())
    if summary.get("lastChapter"):
        out.add(summary["lastChapter"])
    return out


def pct(v):
    return "%.0f%%" % (100 * v)


def longest_dry(summary, start, end):
    """The longest stretch within [start, end] of play time in which no useful purchase was
    affordable; the run's own end closes the window when it came first."""
    end = min(end, summary.get("end", end))
    longest = 0.0
    for a, b in summary.get("dry") or []:
        a, b = max(a, start), min(b, end)
        longest = max(longest, b - a)
    return longest


def progress_time(summary, done):
    """Play time at which the run had completed `done` sub-levels, None when it never did."""
    times = summary.get("subLevelTimes") or []
    if done <= 0:
        return 0.0
    return times[done - 1] if len(times) >= done else None


def pace_ratio(slow, fast):
    """How many times longer `slow` took than `fast` to reach the sub-levels `slow` reached:
    the whole map when both finished it, else the furthest point `slow` got to. None when the
    fast run never got that far (it is then not faster)."""
    done = len(slow.get("subLevelTimes") or [])
    if done == 0:
        return None
    t_slow = slow["finishedAt"] if slow.get("finishedAt") else slow.get("end")
    t_fast = progress_time(fast, done)
    if t_fast is None or t_fast <= 0:
        return None
    # An unfinished slow run still had time left after its last sub-level: count up to its end.
    return t_slow / t_fast


def chapter_lengths(summary):
    """Play time spent on each chapter completed, in map order."""
    done = summary.get("chaptersDone") or {}
    out, last = [], 0.0
    for c in summary.get("chapters") or []:
        if c not in done:
            break
        out.append(done[c] - last)
        last = done[c]
    return out


def new_goals(runs, hours_cap):
    goals = []

    # Coins pace progress.
    window = min(EIGHT_H, hours_cap * 3600)
    g = Goal("Active can buy something raising income every 10 min",
             "no stretch over 10 min without an affordable upgrade or hire that raises income or the crew, "
             "first 8 h (greedy, planner)")
    values = []
    for st in ACTIVE:
        ss = runs.get(st, [])
        if not ss:
            continue
        v = [longest_dry(s, 0, window) for s in ss]
        # A run that ended before the window (the map done, nothing after) has nothing to buy after it.
        short = [s for s in ss if s.get("end", 0) < window - 60 and s.get("finishedAt")]
        g.measured[st] = "longest " + spread(v) + (", %d of %d runs ended at %s (map done)" % (
            len(short), len(ss), spread([s["end"] for s in short])) if short else "")
        values += [x <= 600 and s.get("end", 0) >= window - 60 for x, s in zip(v, ss)]
    if values:
        g.met = all(values) if hours_cap * 3600 >= EIGHT_H else (False if not all(values) else None)
        if hours_cap * 3600 < EIGHT_H:
            g.measured["window"] = "first %s only" % fmt_time(window)
    goals.append(g)

    g = Goal("Casual has something open to buy", ">= 85% of play time an upgrade or a hire with room is open (casual)")
    ss = runs.get("casual", [])
    if ss:
        v = [s.get("openTime", 0) / s["measured"] if s.get("measured") else 0.0 for s in ss]
        g.measured["casual"] = spread(v, pct)
        g.met = all(x >= 0.85 for x in v)
    goals.append(g)

    g = Goal("No hoarding", "coins held < 5x the cheapest useful price >= 75% of the time something useful is open "
             "(greedy, casual: the players who buy the cheapest; planner saves up on purpose and is shown only)")
    values = []
    for st in BUYERS:
        ss = runs.get(st, [])
        if ss:
            v = [s.get("hoardFreeTime", 0) / s["usefulOpenTime"] if s.get("usefulOpenTime") else 0.0 for s in ss]
            g.measured[st] = spread(v, pct) + (" (not judged)" if st == "planner" else "")
            if st != "planner":
                values += v
    if values:
        g.met = all(x >= 0.75 for x in values)
    goals.append(g)

    # The map lasts.
    g = Goal("The map lasts 6 h of active play", "greedy and planner finish the map after 6 h or later")
    values = []
    for st in ACTIVE:
        ss = runs.get(st, [])
        if ss:
            done = [s.get("finishedAt") for s in ss]
            g.measured[st] = spread(done) + ("" if all(done) else ", %d of %d unfinished by %s" % (
                sum(not d for d in done), len(done), spread([s.get("end") for s in ss if not s.get("finishedAt")])))
            # Unfinished at a cap below 6 h cannot show it; unfinished after 6 h meets it.
            values += [(d >= 6 * 3600) if d else (s.get("end", 0) >= 6 * 3600 or None) for d, s in zip(done, ss)]
    if values:
        g.met = False if any(v is False for v in values) else (None if any(v is None for v in values) else True)
    goals.append(g)

    g = Goal("Each chapter longer than the one before", "chapters completed take more play time each (greedy, planner)")
    values = []
    for st in ACTIVE:
        ss = runs.get(st, [])
        if ss:
            lengths = [chapter_lengths(s) for s in ss]
            per_chapter = list(zip(*[l for l in lengths if l])) if any(lengths) else []
            g.measured[st] = ", ".join(spread(list(c)) for c in per_chapter) or "-"
            values += [all(b > a for a, b in zip(l, l[1:])) for l in lengths if len(l) >= 2]
    if values:
        g.met = all(values)
    goals.append(g)

    g = Goal("Active at least 3x faster than idle", "idle's time / active's time to the same map progress >= 3")
    ratios = []
    idle = {s["seed"]: s for s in runs.get("idle", [])}
    for st in ACTIVE:
        r = []
        for s in runs.get(st, []):
            if s["seed"] in idle:
                r.append(pace_ratio(idle[s["seed"]], s))
        if r:
            g.measured[st] = spread([x for x in r if x], lambda v: "%.1fx" % v) + (
                "" if all(r) else ", %d never as far as idle" % sum(not x for x in r))
            ratios += r
    if ratios:
        g.met = all(x is not None and x >= 3 for x in ratios)
    goals.append(g)

    # The vault is worth coming back to.
    g = Goal("Vault holds 4 h of its income", "capacity / income per hour >= 4 at every stage (all but idle)")
    values = []
    for st, ss in runs.items():
        if st == "idle":
            continue
        v = [min((h for _, h in s.get("vaultHours") or []), default=None) for s in ss]
        if any(x is not None for x in v):
            g.measured[st] = "least " + spread([x for x in v if x is not None], lambda h: "%.1f h" % h)
            values += [x for x in v if x is not None]
    if values:
        g.met = all(x >= 4 for x in values)
    goals.append(g)

    g = Goal("Casual rarely finds the vault full", "full at <= 25% of claims (casual)")
    ss = runs.get("casual", [])
    if ss:
        v = [sum(f >= 0.999 for f in s["vaultFills"]) / len(s["vaultFills"]) for s in ss if s.get("vaultFills")]
        g.measured["casual"] = spread(v, pct) + " of %s claims" % spread([len(s.get("vaultFills") or []) for s in ss], count)
        g.met = bool(v) and len(v) == len(ss) and all(x <= 0.25 for x in v)
    goals.append(g)

    g = Goal("Coming back pays", ">= 25% of the coins come from the vault (returning)")
    ss = runs.get("returning", [])
    if ss:
        v = [s.get("vaultCoins", 0) / s["earned"] if s.get("earned") else 0.0 for s in ss]
        g.measured["returning"] = spread(v, pct)
        g.met = all(x >= 0.25 for x in v)
    goals.append(g)

    # Gems in scale.
    g = Goal("Gem trades in scale", "no coin offer pays more than 2.5 h of the income when first affordable (greedy, planner, casual)")
    worst = {}
    values = []
    for st in BUYERS:
        for s in runs.get(st, []):
            for o in s.get("gemFirsts") or []:
                if o.get("coins") is None:
                    continue
                inc = o.get("incomePerHour")
                hours = o["coins"] / inc if inc and inc > 0 else float("inf")
                key = "%g gems" % o["gems"]
                worst[key] = max(worst.get(key, 0), hours)
                values.append(hours)
    for k, h in sorted(worst.items(), key=lambda kv: float(kv[0].split()[0])):
        g.measured[k] = "at most %s" % ("%.1f h" % h if h != float("inf") else "no income yet")
    if values:
        g.met = all(h <= 2.5 for h in values)
    goals.append(g)

    # The speed-up is a treat.
    g = Goal("Speed-up a treat: game clock", "game clock <= 1.6x play clock for an active player taking every offer (greedy)")
    ss = [s for s in runs.get("greedy", []) if s.get("gameTime") and s.get("end")]
    if ss:
        v = [s["gameTime"] / s["end"] for s in ss]
        g.measured["greedy"] = spread(v, lambda x: "%.2fx" % x)
        g.met = all(x <= 1.6 for x in v)
    goals.append(g)

    g = Goal("Declining boosters costs little", "declining every booster takes <= 1.5x the time to the same map progress (declining vs greedy)")
    greedy = {s["seed"]: s for s in runs.get("greedy", [])}
    r = [pace_ratio(s, greedy[s["seed"]]) for s in runs.get("declining", []) if s["seed"] in greedy]
    if r:
        g.measured["declining"] = spread([x for x in r if x], lambda v: "%.2fx" % v) + (
            "" if all(r) else ", %d where greedy never got as far" % sum(not x for x in r))
        g.met = all(x is not None and x <= 1.5 for x in r)
    goals.append(g)

    # A next goal after the map.
    g = Goal("Still buying at 12 h", "no stretch over 10 min without a useful purchase in the 12th hour (greedy, planner)")
    values = []
    for st in ACTIVE:
        ss = runs.get(st, [])
        if not ss:
            continue
        v = [longest_dry(s, TWELVE_H - 3600, TWELVE_H) if s.get("end", 0) >= TWELVE_H - 60 else None for s in ss]
        reached = [x for x in v if x is not None]
        g.measured[st] = ("longest " + spread(reached) if reached else "no run") + (
            "" if len(reached) == len(v) else ", %d of %d runs ended at %s" % (
                len(v) - len(reached), len(v), spread([s["end"] for s, x in zip(ss, v) if x is None])))
        values += [x is not None and x <= 600 for x in v]
    if values:
        # A run that stopped before 12 h for lack of anything after the map fails; a cap below 12 h cannot tell
        # (with a new season after the map a run goes on to its cap).
        limit = min(hours_cap * 3600, TWELVE_H)
        ended_early = any(s.get("mapOver") or (s.get("finishedAt") and s.get("end", 0) < limit - 60)
                          for st in ACTIVE for s in runs.get(st, []))
        g.met = all(values) if (hours_cap * 3600 >= TWELVE_H or ended_early) else None
        if ended_early and not all(values):
            g.met = False
    goals.append(g)
    return goals
