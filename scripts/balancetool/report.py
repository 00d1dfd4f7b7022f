"""The balance report: docs/balance/README.md and its plots, from the runs' JSON lines."""

import json
import os
import sys

from .goals import by_strategy, count, evaluate, fmt_time, spread

ORDER = ("idle", "greedy", "planner", "casual", "returning", "declining")
FIRSTS = (
    ("level-up-possible", "company level-up possible"),
    ("company-level-up", "company level-up"),
    ("sub-level", "sub-level completed"),
    ("worker-level-up", "worker level-up"),
    ("hire", "hire"),
    ("upgrade", "upgrade"),
    ("vault", "vault claimed"),
    ("chest", "chest"),
    ("daily-reward", "daily reward"),
    ("booster", "booster"),
    ("gem-offer", "gems traded for coins"),
    ("hire-list-refresh", "hire list refreshed"),
)
COLOURS = {"idle": "tab:gray", "greedy": "tab:orange", "planner": "tab:blue", "casual": "tab:green",
           "returning": "tab:purple", "declining": "tab:red"}


def load_runs(raw_dir):
    """{(strategy, seed): {"samples": [...], "summary": {...}, "purchases": [...]}} of finished runs."""
    runs = {}
    for name in sorted(os.listdir(raw_dir)):
        if not name.endswith(".jsonl"):
            continue
        run = {"samples": [], "purchases": [], "vault": [], "summary": None}
        with open(os.path.join(raw_dir, name)) as f:
            for line in f:
                r = json.loads(line)
                if r["type"] == "sample":
                    run["samples"].append(r)
                elif r["type"] == "purchase":
                    run["purchases"].append(r)
                elif r["type"] == "event" and r.get("what") == "vault":
                    run["vault"].append(r)
                elif r["type"] == "summary":
                    run["summary"] = r
        if run["summary"]:
            runs[(run["summary"]["strategy"], run["summary"]["seed"])] = run
    return runs


def ordered(strategies):
    return [s for s in ORDER if s in strategies] + sorted(s for s in strategies if s not in ORDER)


def series(runs, strategy, key, step=60.0):
    """The mean, min and max of a sampled value across seeds on a common time grid; a finished
    run holds its last value."""
    mine = [r["samples"] for (st, _), r in runs.items() if st == strategy and r["samples"]]
    if not mine:
        return [], [], [], []
    end = max(s[-1]["t"] for s in mine)
    grid = [i * step for i in range(int(end // step) + 1)]
    columns = []
    for samples in mine:
        values, j = [], 0
        for t in grid:
            while j + 1 < len(samples) and samples[j + 1]["t"] <= t:
                j += 1
            values.append(float(samples[j][key] or 0))
        columns.append(values)
    mean = [sum(c[i] for c in columns) / len(columns) for i in range(len(grid))]
    low = [min(c[i] for c in columns) for i in range(len(grid))]
    high = [max(c[i] for c in columns) for i in range(len(grid))]
    return [t / 3600 for t in grid], mean, low, high


def plot(runs, out_dir, key, ylabel, filename, log=False):
    try:
        import matplotlib
    except ImportError:
        raise SystemExit("balance: no matplotlib for %s: install python3-matplotlib (scripts/install-deps --balance) "
                         "and run with the system's /usr/bin/python3, or pass --no-plots" % sys.executable)
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
    for st in ordered({st for st, _ in runs}):
        x, mean, low, high = series(runs, st, key)
        if not x:
            continue
        if log:
            mean, low, high = ([max(v, 1) for v in vals] for vals in (mean, low, high))
        ax.plot(x, mean, label="%s (mean)" % st, color=COLOURS.get(st))
        ax.fill_between(x, low, high, color=COLOURS.get(st), alpha=0.2, linewidth=0)
    if log:
        ax.set_yscale("log")
    ax.set_xlabel("play time (h)")
    ax.set_ylabel(ylabel)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="best")
    ax.set_title("%s; the band spans the seeds" % ylabel)
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, filename))
    plt.close(fig)


def _pyplot():
    try:
        import matplotlib
    except ImportError:
        raise SystemExit("balance: no matplotlib: install python3-matplotlib (scripts/install-deps --balance) "
                         "and run with the system's /usr/bin/python3, or pass --no-plots")
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    return plt


def plot_coins_against_price(runs, out_dir, filename="coins-vs-price.png"):
    """Coins held and the cheapest useful price over play time, one panel per buying strategy."""
    plt = _pyplot()
    strategies = [st for st in ordered({st for st, _ in runs}) if st not in ("idle",)]
    if not strategies:
        return
    fig, axes = plt.subplots(len(strategies), 1, figsize=(8, 2.4 * len(strategies)), dpi=100, sharex=True, squeeze=False)
    for ax, st in zip(axes[:, 0], strategies):
        x, coins, _, _ = series(runs, st, "coins")
        _, price, _, _ = series(runs, st, "cheapest")
        if not x:
            continue
        ax.plot(x, [max(v, 1) for v in coins], color=COLOURS.get(st), label="coins held (mean)")
        ax.plot(x, [max(5 * v, 1) for v in price], color="black", linestyle="--", linewidth=0.8,
                label="5x the cheapest useful price (mean)")
        ax.set_yscale("log")
        ax.set_ylabel(st)
        ax.grid(True, alpha=0.3)
        ax.legend(loc="upper left", fontsize=7)
    axes[-1, 0].set_xlabel("play time (h)")
    fig.suptitle("Coins held against five times the cheapest useful purchase")
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, filename))
    plt.close(fig)


def plot_vault_fill(runs, out_dir, filename="vault-fill.png"):
    """The vault's fill (share of its capacity) at each claim, every run a dot."""
    plt = _pyplot()
    fig, ax = plt.subplots(figsize=(8, 4.5), dpi=100)
    for st in ordered({st for st, _ in runs}):
        pts = [(e["t"] / 3600, e["fill"]) for (s2, _), r in runs.items() if s2 == st for e in r.get("vault", [])
               if e.get("fill") is not None]
        if pts:
            ax.scatter([p[0] for p in pts], [p[1] for p in pts], s=6, alpha=0.5, color=COLOURS.get(st), label=st)
    ax.set_xlabel("play time (h)")
    ax.set_ylabel("vault fill at the claim (1 = full)")
    ax.set_ylim(0, 1.05)
    ax.grid(True, alpha=0.3)
    ax.legend(loc="best")
    ax.set_title("The vault's fill at each claim")
    fig.tight_layout()
    fig.savefig(os.path.join(out_dir, filename))
    plt.close(fig)


def table(header, rows):
    out = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    out += ["| " + " | ".join(str(c) for c in row) + " |" for row in rows]
    return "\n".join(out)


def command_args(settings, seeds):
    """The arguments of `scripts/balance` that make these runs again."""
    args = ["--seeds %d" % len(seeds)] if seeds else []
    if seeds and seeds[0] != 1:
        args.append("--first-seed %d" % seeds[0])
    args.append("--hours %g" % settings["hours"])
    args += ["--hours-for %s=%g" % (st, h) for st, h in sorted((settings.get("hoursFor") or {}).items())]
    if settings.get("strategies"):
        args.append("--strategies " + ",".join(settings["strategies"]))
    args += ["--skip-booster " + b for b in settings.get("skipBoosters") or []]
    args.append("--jobs %s" % settings.get("jobs", 1))
    return " ".join(args)


def write_report(runs, out_dir, settings, plots=True):
    os.makedirs(out_dir, exist_ok=True)
    summaries = [r["summary"] for r in runs.values()]
    strategies = ordered(by_strategy(summaries))
    goals = evaluate(summaries, settings["hours"])
    if plots:
        plot(runs, out_dir, "coins", "coins held", "coins.png", log=True)
        plot(runs, out_dir, "level", "company level", "company-level.png")
        plot(runs, out_dir, "map", "map progress (share of all sub-levels done)", "map-progress.png")
        plot(runs, out_dir, "crew", "crew size", "crew.png")
        plot_coins_against_price(runs, out_dir)
        plot_vault_fill(runs, out_dir)

    seeds = sorted({s["seed"] for s in summaries})
    lines = ["# Balance report", "",
             "Written by `make balance` (`scripts/balance`): bots play the real game headless through its "
             "interface (`ui`, `click`, `hold`, `scroll`, `advance`; no development commands), one process per "
             "strategy and seed. Times are play time (the player's clock; the speed-up booster runs the game "
             "clock faster), as median (min-max) over the seeds.", "",
             "- strategies: %s; seeds %s; cap %s of play per run (a run stops early only when nothing follows the map)" % (
                 ", ".join(strategies), "%d-%d" % (seeds[0], seeds[-1]) if seeds else "-", fmt_time(settings["hours"] * 3600))
             + "".join("; %s %s" % (st, fmt_time(h * 3600)) for st, h in sorted((settings.get("hoursFor") or {}).items())),
             "- idle presses only what the game needs (terms, level completed, windows that block, job markers "
             "that wait for a tap) and the company level-up; greedy looks every 10 s, buys the cheapest thing it "
             "can at once and takes every free reward and booster; planner hires first up to the crew limit, then "
             "buys upgrades by value per coin and saves for them; casual does what greedy does but only every 10 "
             "minutes (in between the game plays by itself: it turns on \"Continue by itself\", so a level-completed "
             "window does not wait for it); returning plays like greedy for 15 minutes, with \"Continue by itself\" on, "
             "and is away 8 hours (`clock +28800`: the game is closed, the wall clock moves on), over and over; "
             "declining is greedy that takes no booster; after the map every player starts a new season",
             "- a useful purchase is an upgrade or a hire that raises the income or the crew (not the vault, "
             "not the hire list, never a gem offer or a worker level-up); play time counts only while the game runs",
             "- boosters left out: %s" % (", ".join(settings.get("skipBoosters") or []) or "none"),
             "- the runs took %s of wall time on %s jobs" % (fmt_time(settings.get("seconds")), settings.get("jobs", "-")),
             "- made with `make balance BALANCE_ARGS=\"%s\"`" % command_args(settings, seeds), ""]

    if os.path.exists(os.path.join(out_dir, "tuning.md")):
        lines += ["Tuning: which content tables changed and why is in [tuning.md](tuning.md).", ""]
    others = sorted(d for d in os.listdir(out_dir) if os.path.isfile(os.path.join(out_dir, d, "README.md")))
    if others:
        lines += ["Other runs: " + ", ".join("[%s](%s/README.md)" % (d, d) for d in others) + ".", ""]
    lines += ["## Goals", ""]
    rows = []
    for g in goals:
        measured = "; ".join("%s: %s" % (k, v) for k, v in g["measured"].items()) or "-"
        met = {True: "met", False: "**not met**", None: "not shown"}[g["met"]]
        rows.append((g["goal"], g["target"], measured, met))
    lines += [table(("goal", "target", "measured", "result"), rows), ""]

    lines += ["## Coins, company level and map progress", "",
              "![coins](coins.png)", "", "![company level](company-level.png)", "",
              "![map progress](map-progress.png)", "", "![crew](crew.png)", "",
              "![coins against the cheapest useful price](coins-vs-price.png)", "",
              "![vault fill at each claim](vault-fill.png)", ""]

    lines += ["## Firsts", "", "Play time of the first of each, median (min-max); `-` never.", ""]
    rows = []
    for what, label in FIRSTS:
        row = [label]
        for st in strategies:
            ss = [s for s in summaries if s["strategy"] == st]
            v = [(s.get("firsts") or {}).get(what) for s in ss]
            text = spread(v)
            missing = sum(x is None for x in v)
            if missing and missing < len(v):
                text += " (%d never)" % missing
            row.append(text)
        rows.append(row)
    lines += [table(["first"] + strategies, rows), ""]

    lines += ["## Longest stretch without a possible purchase", "",
              "The longest play time in which the coins and gems held could buy nothing the game offered "
              "(upgrades, hires with room in the crew, worker level-ups, gem offers), up to the end of the map.", ""]
    rows = []
    for st in strategies:
        ss = [s for s in summaries if s["strategy"] == st]
        worst = max(ss, key=lambda s: s.get("longestStretch") or 0)
        rows.append((st, spread([s.get("longestStretch") for s in ss]),
                     "seed %d, from %s to %s" % (worst["seed"], fmt_time(worst.get("longestStretchFrom")),
                                                fmt_time(worst.get("longestStretchTo")))))
    lines += [table(("strategy", "longest stretch", "worst run"), rows), ""]

    lines += ["## Purchases and the vault", ""]
    rows = []
    for st in strategies:
        ss = [s for s in summaries if s["strategy"] == st]
        mine = [p for (s2, _), r in runs.items() if s2 == st for p in r["purchases"]]
        kinds = {}
        for p in mine:
            k = p["what"].split(":")[0]
            kinds[k] = kinds.get(k, 0) + 1
        rows.append((st, spread([s.get("purchases") for s in ss], count), spread([s.get("markerTaps") for s in ss], count),
                     ", ".join("%s %d" % kv for kv in sorted(kinds.items())) or "-",
                     spread([s.get("longestGap") for s in ss]),
                     spread([s.get("vaultClaims") for s in ss], count),
                     spread([s.get("vaultCoins") for s in ss], lambda v: "%.0f" % v)))
    lines += [table(("strategy", "purchases a run", "job markers tapped", "all runs by kind", "longest time between purchases",
                     "vault claims", "coins from the vault"), rows), ""]

    lines += ["## Chapters", "", "Play time at which each chapter was completed.", ""]
    chapters = []
    for s in summaries:
        for c in s.get("chapters") or []:
            if c not in chapters:
                chapters.append(c)
    rows = []
    for c in chapters:
        row = [c]
        for st in strategies:
            ss = [s for s in summaries if s["strategy"] == st]
            v = [(s.get("chaptersDone") or {}).get(c) for s in ss]
            text = spread(v)
            missing = sum(x is None for x in v)
            if missing:
                text += " (%d of %d not done)" % (missing, len(v)) if missing < len(v) else ""
            row.append(text)
        spent = []
        for st in ("greedy", "planner"):
            ss = [s for s in summaries if s["strategy"] == st]
            if ss:
                spent.append("%s %.0f" % (st, sum((s.get("gemsSpent") or {}).get(c, 0) for s in ss) / len(ss)))
        row.append(", ".join(spent) or "-")
        rows.append(row)
    lines += [table(["chapter"] + strategies + ["gems spent a run"], rows), ""]

    problems = []
    for s in sorted(summaries, key=lambda s: (s["strategy"], s["seed"])):
        for stall in s.get("stalls") or []:
            problems.append("%s seed %d: %s stalled at %.0f%% from %s" % (
                s["strategy"], s["seed"], stall["subLevel"], 100 * (stall["progress"] or 0), fmt_time(stall["since"])))
        if s.get("error"):
            problems.append("%s seed %d: %s" % (s["strategy"], s["seed"], s["error"]))
    lines += ["## Problems seen", ""]
    lines += ["- " + p for p in problems] if problems else ["None: no run stalled or failed."]
    lines += ["", "Raw data: `build/balance/<strategy>-<seed>.jsonl` (samples, purchases, events, firsts, "
              "a summary line), not kept in the repository.", ""]
    with open(os.path.join(out_dir, "README.md"), "w") as f:
        f.write("\n".join(lines))
    return goals
