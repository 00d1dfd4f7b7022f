"""The balance goals, judged on the runs' summaries. Pure functions: the tests feed them small
hand-made summaries."""

ACTIVE = ("greedy", "planner")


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
        what = "level-up-possible" if st == "idle" else "company-level-up"
        v = [_first(s, what) for s in ss]
        g.measured[st] = spread(v) + (" (possible)" if st == "idle" else "")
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

    g = Goal("Planner finishes the map at least 3x faster than idle", "idle time / planner time >= 3")
    planner = [s.get("finishedAt") for s in runs.get("planner", [])]
    idle = [s.get("finishedAt") for s in runs.get("idle", [])]
    for st, ss in runs.items():
        done = [s.get("finishedAt") for s in ss]
        g.measured[st] = spread(done) + ("" if all(done) else ", %d of %d unfinished" % (sum(not d for d in done), len(done)))
    if planner and idle:
        if all(planner):
            p = sum(planner) / len(planner)
            # An unfinished idle run counts with its cap: the ratio is then at least this.
            i = sum(d if d else s.get("end", hours_cap * 3600) for d, s in zip(idle, runs["idle"])) / len(idle)
            ratio = i / p
            g.measured["ratio"] = ("%.1fx" if all(idle) else ">= %.1fx") % ratio
            g.met = ratio >= 3
        else:
            g.met = False
    goals.append(g)

    g = Goal("Idle cannot finish chapter 3 in under 10 h", "idle's chapter 3 done after 10 h or never")
    idle_runs = runs.get("idle", [])
    if idle_runs:
        done = [(s.get("chaptersDone") or {}).get("c3") for s in idle_runs]
        g.measured["idle"] = spread([d for d in done if d]) + (
            "" if all(done) else ", %d of %d not done by %s" % (sum(not d for d in done), len(done), fmt_time(hours_cap * 3600)))
        if any(d and d < 36000 for d in done):
            g.met = False
        elif hours_cap >= 10:
            g.met = True
    goals.append(g)

    g = Goal("No stretch without a possible purchase", "at most 10 min (greedy, planner), up to the map's end")
    stretches = []
    for st in runs:
        v = [s.get("longestStretch") for s in runs[st]]
        g.measured[st] = "longest " + spread(v)
        if st in ACTIVE:
            stretches += v
    if stretches:
        g.met = all(v is not None and v <= 600 for v in stretches)
    goals.append(g)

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
