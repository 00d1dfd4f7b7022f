"""The balance report's judgement of the goals, on small hand-made run summaries."""

import io
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from balancetool.bots import cheapest_useful, parse_amount, possible_purchases, useful_affordable  # noqa: E402
from balancetool.goals import evaluate, fmt_time, longest_dry, pace_ratio, spread  # noqa: E402
from balancetool.record import Recorder  # noqa: E402

SIX = ["c1", "c2", "c3", "c4", "c5", "c6"]


def run(strategy, seed, **fields):
    s = {"strategy": strategy, "seed": seed, "end": 43200, "chapters": SIX, "firsts": {}, "chaptersDone": {},
         "gemsSpent": {}, "longestStretch": 0, "crewFullAtEnd": True, "mostCrew": 5, "crewLimit": 5,
         "roomWithoutHires": 0, "finishedAt": None, "hireUnlockedAt": None, "hireAffordableAt": None}
    s.update(fields)
    return s


H = 3600.0
# Chapters of 30 min, 50 min, 70 min...: the map done after 7 h 30 of active play.
ALL_CHAPTERS = {c: sum(1800 + 1200 * k for k in range(i + 1)) for i, c in enumerate(SIX)}
FINISH = ALL_CHAPTERS["c6"]


def sub_levels(every, n):
    return [every * (i + 1) for i in range(n)]


def balanced():
    """Two seeds per strategy that meet every goal."""
    gems = {c: 10 for c in SIX}
    out = []
    for seed in (1, 2):
        # Idle: 10 of 30 sub-levels in 12 h; active did 10 in 1 h 40.
        out.append(run("idle", seed, firsts={"sub-level": 200 + seed, "level-up-possible": 70},
                       chaptersDone={"c1": 3000, "c2": 20000}, lastChapter="c3",
                       subLevelTimes=sub_levels(4000, 10), vaultHours=[(200, 0.5)]))
        for st in ("greedy", "planner"):
            out.append(run(st, seed, firsts={"company-level-up": 75}, finishedAt=FINISH, end=12 * H,
                           chaptersDone=ALL_CHAPTERS, gemsSpent=gems, longestStretch=300,
                           hireUnlockedAt=300, hireAffordableAt=310, subLevelTimes=sub_levels(FINISH / 30, 30),
                           dry=[[0, 300], [2 * H, 2 * H + 590], [11.5 * H, 11.5 * H + 500]],
                           measured=FINISH, usefulOpenTime=0.9 * FINISH, hoardFreeTime=0.8 * FINISH, vaultHours=[(200, 5), (9000, 4.1)],
                           gemFirsts=[{"gems": 5, "coins": 1500, "incomePerHour": 3000}],
                           gameTime=1.5 * 12 * H))
        out.append(run("casual", seed, firsts={"level-up-possible": 70}, measured=6 * H, openTime=0.9 * 6 * H,
                       usefulOpenTime=0.8 * 6 * H, hoardFreeTime=0.7 * 6 * H, vaultFills=[0.1, 0.2, 1.0, 0.3], vaultHours=[(300, 6)]))
        out.append(run("returning", seed, firsts={"company-level-up": 75}, earned=1000, vaultCoins=300,
                       vaultHours=[(300, 8)]))
        # Without boosters the same 30 sub-levels take 1.4 times as long.
        out.append(run("declining", seed, firsts={"company-level-up": 75}, finishedAt=1.4 * FINISH, end=1.4 * FINISH,
                       subLevelTimes=sub_levels(1.4 * FINISH / 30, 30), vaultHours=[(300, 5)]))
    return out


def results(summaries, hours=12):
    return {g["goal"]: g for g in evaluate(summaries, hours)}


class GoalsTest(unittest.TestCase):
    def test_a_balanced_set_meets_every_goal(self):
        goals = results(balanced())
        self.assertEqual({k: g["met"] for k, g in goals.items() if g["met"] is not True}, {})
        self.assertEqual(goals["Active at least 3x faster than idle"]["measured"]["greedy"], "4.5x")

    def test_each_goal_fails_on_its_own_fault(self):
        def with_change(strategy, seed, **fields):
            s = balanced()
            for r in s:
                if r["strategy"] == strategy and r["seed"] == seed:
                    r.update(fields)
            return s

        cases = [
            ("First sub-level with Bob alone", with_change("idle", 2, firsts={"sub-level": 400, "level-up-possible": 70})),
            ("First company level-up", with_change("planner", 1, firsts={"company-level-up": 91})),
            ("First hire affordable when hiring unlocks", with_change("greedy", 2, hireAffordableAt=None)),
            ("First hire affordable when hiring unlocks", with_change("planner", 2, hireAffordableAt=400)),
            ("Active at least 3x faster than idle", with_change("planner", 1, subLevelTimes=sub_levels(1500, 30), finishedAt=45000)),
            ("Active at least 3x faster than idle", with_change("planner", 2, subLevelTimes=sub_levels(600, 9), finishedAt=None)),
            ("Idle cannot finish chapter 3 in under 10 h",
             with_change("idle", 1, chaptersDone={"c1": 1, "c2": 2, "c3": 35999})),
            ("Active can buy something raising income every 10 min",
             with_change("greedy", 1, dry=[[7 * H, 7 * H + 601]])),
            # A stretch that begins before 8 h counts up to 8 h.
            ("Active can buy something raising income every 10 min",
             with_change("planner", 2, dry=[[8 * H - 700, 9 * H]])),
            # The map over at 5 h with nothing after: nothing to buy for the rest of the 8 h.
            (("Active can buy something raising income every 10 min", "Still buying at 12 h"),
             with_change("planner", 1, end=5 * H, dry=[])),
            ("Casual has something open to buy", with_change("casual", 2, openTime=0.84 * 6 * H)),
            ("No hoarding", with_change("casual", 1, hoardFreeTime=0.59 * 6 * H)),
            ("No hoarding", with_change("greedy", 2, hoardFreeTime=0)),
            ("The map lasts 6 h of active play", with_change("greedy", 1, finishedAt=5.9 * H)),
            ("Each chapter longer than the one before",
             with_change("planner", 2, chaptersDone=dict(ALL_CHAPTERS, c3=ALL_CHAPTERS["c2"] + 100))),
            ("Vault holds 4 h of its income", with_change("returning", 1, vaultHours=[(300, 8), (5000, 3.9)])),
            ("Casual rarely finds the vault full", with_change("casual", 1, vaultFills=[1.0, 0.2, 1.0, 0.5])),
            ("Coming back pays", with_change("returning", 2, vaultCoins=249)),
            ("Gem trades in scale",
             with_change("casual", 2, gemFirsts=[{"gems": 120, "coins": 100000, "incomePerHour": 30000}])),
            ("Gem trades in scale",
             with_change("greedy", 1, gemFirsts=[{"gems": 5, "coins": 1500, "incomePerHour": 0}])),
            ("Speed-up a treat: game clock", with_change("greedy", 2, gameTime=1.61 * 12 * H)),
            ("Declining boosters costs little",
             with_change("declining", 1, subLevelTimes=sub_levels(1.6 * FINISH / 30, 30), finishedAt=1.6 * FINISH, end=1.6 * FINISH)),
            ("Still buying at 12 h", with_change("greedy", 1, dry=[[11.2 * H, 11.2 * H + 700]])),
            ("Still buying at 12 h", with_change("planner", 2, end=FINISH)),
            ("Gems have a use in every chapter",
             [r if r["strategy"] == "idle" else dict(r, gemsSpent={c: 1 for c in SIX[:5]}) for r in balanced()]),
            ("The hire list lets the crew limit be filled", with_change("planner", 2, crewFullAtEnd=False)),
            ("At least 6 chapters", [dict(r, chapters=SIX[:5]) for r in balanced()]),
        ]
        for goal, summaries in cases:
            faulty = goal if isinstance(goal, tuple) else (goal,)
            with self.subTest(goal=goal):
                goals = results(summaries)
                for name in faulty:
                    self.assertIs(goals[name]["met"], False, goals[name])
                others = [k for k, g in goals.items() if k not in faulty and g["met"] is not True]
                self.assertEqual(others, [], "only the goal at fault fails")

    def test_a_short_cap_cannot_show_that_idle_is_slow(self):
        goals = results([dict(r, end=min(r["end"], 2 * H)) for r in balanced()], hours=2)
        self.assertIsNone(goals["Idle cannot finish chapter 3 in under 10 h"]["met"])
        # The same with idle alone capped shorter than the rest.
        short_idle = [dict(r, end=5 * H) if r["strategy"] == "idle" else r for r in balanced()]
        self.assertIsNone(results(short_idle)["Idle cannot finish chapter 3 in under 10 h"]["met"])

    def test_a_short_cap_shows_the_figures_but_no_verdict_on_the_long_goals(self):
        s = [dict(r, end=min(r["end"], 2 * H), finishedAt=None) for r in balanced()]
        goals = results(s, hours=2)
        self.assertIsNone(goals["Active can buy something raising income every 10 min"]["met"])
        self.assertIn("first 2h00 only", goals["Active can buy something raising income every 10 min"]["measured"]["window"])
        self.assertIsNone(goals["Still buying at 12 h"]["met"])
        # A map done before a cap below 12 h, a new season after it: the cap, not the map, ended the run.
        s = [dict(r, end=9 * H) if r["strategy"] in ("greedy", "planner") else r for r in balanced()]
        self.assertIsNone(results(s, hours=9)["Still buying at 12 h"]["met"])
        self.assertFalse(results([dict(r, mapOver=True) for r in s], hours=9)["Still buying at 12 h"]["met"])
        # Within the short window a long stretch still fails.
        s = [dict(r, dry=[[100, 800]]) if r["strategy"] == "greedy" else r for r in s]
        self.assertIs(results(s, hours=2)["Active can buy something raising income every 10 min"]["met"], False)

    def test_the_chapter_without_gem_spending_is_named(self):
        s = [r if r["strategy"] == "idle" else dict(r, gemsSpent={"c2": 5}) for r in balanced()]
        goal = results(s)["Gems have a use in every chapter"]
        self.assertEqual(goal["measured"]["no use in"], "c1, c3, c4, c5, c6")


class FiguresTest(unittest.TestCase):
    def test_stretches_are_cut_to_the_window_and_the_run(self):
        s = {"end": 5000, "dry": [[0, 100], [900, 2000], [4500, 9000]]}
        self.assertEqual(longest_dry(s, 0, 8 * H), 1100)
        self.assertEqual(longest_dry(s, 1500, 8 * H), 500)
        self.assertEqual(longest_dry(dict(s, end=4600), 4000, 8 * H), 100)

    def test_the_pace_compares_the_same_progress(self):
        slow = {"subLevelTimes": [100, 400], "finishedAt": None, "end": 1000}
        fast = {"subLevelTimes": [50, 100, 200]}
        self.assertEqual(pace_ratio(slow, fast), 10.0)
        self.assertIsNone(pace_ratio(slow, {"subLevelTimes": [50]}))
        self.assertIsNone(pace_ratio({"subLevelTimes": [], "end": 10}, fast))

    def test_times_and_spreads(self):
        self.assertEqual(fmt_time(None), "-")
        self.assertEqual(fmt_time(59.9), "0:59")
        self.assertEqual(fmt_time(3725), "1h02")
        self.assertEqual(spread([None]), "-")
        self.assertEqual(spread([60, 180, 120]), "2:00 (1:00-3:00)")
        self.assertEqual(spread([60, 60]), "1:00")

    def test_labels_read_in_the_short_price_format(self):
        for text, value in [("61 <sprite name=coin>", 61), ("1.2K", 1200), ("+40<sprite name=coin>", 40),
                            ("Refresh 0<sprite name=gem>", 0), ("2,5M", 2.5e6), ("", None), ("Hire", None)]:
            with self.subTest(text=text):
                self.assertEqual(parse_amount(text), value)

    def test_a_possible_purchase_needs_an_offer_and_the_money(self):
        state = {"coins": 100, "gems": 4, "company": {"level": 5},
                 "tabs": [{"id": "upgrades", "enabled": True}, {"id": "lumberjacks", "enabled": True},
                          {"id": "shop", "enabled": True}],
                 "upgrades": [{"id": "A", "level": 1, "maxLevel": 2, "price": 100, "levelNeeded": 5},
                              {"id": "B", "level": 2, "maxLevel": 2, "price": 1, "levelNeeded": 1},
                              {"id": "C", "level": 1, "maxLevel": 9, "price": 1, "levelNeeded": 6}],
                 "workers": {"active": [{}], "crewLimit": 1, "hireable": [{"Price": 1}]}, "flags": {}}
        self.assertEqual(possible_purchases(state, [5]), ["upgrade:A"])
        state["workers"]["crewLimit"] = 2
        state["gems"] = 5
        self.assertEqual(possible_purchases(state, [5]), ["upgrade:A", "hire", "gem-offer"])
        state["tabs"][0]["enabled"] = False
        state["coins"] = 0
        state["gems"] = 0
        self.assertEqual(possible_purchases(state, [5]), [])

    def test_a_useful_purchase_raises_income_or_the_crew(self):
        state = {"coins": 100, "gems": 500, "company": {"level": 5},
                 "tabs": [{"id": "upgrades", "enabled": True}, {"id": "lumberjacks", "enabled": True},
                          {"id": "shop", "enabled": True}],
                 "upgrades": [{"id": "VaultCapacity", "level": 1, "maxLevel": 9, "price": 10, "levelNeeded": 1},
                              {"id": "HireListSize", "level": 1, "maxLevel": 9, "price": 10, "levelNeeded": 1},
                              {"id": "TruckSpeed", "level": 1, "maxLevel": 9, "price": 300, "levelNeeded": 1}],
                 "workers": {"active": [{}], "crewLimit": 1, "hireable": [{"Price": 50}]},
                 "flags": {"anyLevelUpActiveAvailable": True}, "vault": {"amount": 0}}
        # Gems, worker level-ups, the vault and the hire list are no useful purchase; a full crew has no hire.
        self.assertEqual(useful_affordable(state), [])
        self.assertEqual(cheapest_useful(state), 300)
        state["workers"]["crewLimit"] = 2
        self.assertEqual(useful_affordable(state), ["hire"])
        self.assertEqual(cheapest_useful(state), 50)
        # The vault is a claim away: its coins count as coins at hand.
        state["vault"]["amount"] = 200
        self.assertEqual(useful_affordable(state), ["upgrade:TruckSpeed", "hire"])

    def test_a_useful_purchase_ends_a_stretch_without_one(self):
        # Coins that arrive and are spent within one look (a completion reward, a chest) never show
        # in a look, but the purchase itself shows that something useful was affordable.
        state = {"realTime": 0, "coins": 0, "gems": 0, "company": {"level": 5},
                 "tabs": [{"id": "upgrades", "enabled": True}],
                 "upgrades": [{"id": "TruckSpeed", "level": 1, "maxLevel": 9, "price": 300, "levelNeeded": 1},
                              {"id": "VaultCapacity", "level": 1, "maxLevel": 9, "price": 300, "levelNeeded": 1}],
                 "workers": {"active": [{}], "crewLimit": 1, "hireable": []}, "vault": {"amount": 0}}
        rec = Recorder("greedy", 1, io.StringIO(), [])
        for t, bought in [(0, None), (600, "upgrade:VaultCapacity"), (900, "upgrade:TruckSpeed"), (1500, None)]:
            state = dict(state, realTime=t)
            rec.observe(state)
            if bought:
                rec.purchase(state, bought, 300, 0)
        summary = rec.summary(1500)
        # The vault upgrade raises no income: only the truck ends the stretch.
        self.assertEqual([[0, 900], [900, 1500]], summary["dry"])
        self.assertEqual(longest_dry(summary, 0, 1500), 900)


if __name__ == "__main__":
    unittest.main()
