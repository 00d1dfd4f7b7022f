"""The balance report's judgement of the goals, on small hand-made run summaries."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))

from balancetool.bots import parse_amount, possible_purchases  # noqa: E402
from balancetool.goals import evaluate, fmt_time, spread  # noqa: E402

SIX = ["c1", "c2", "c3", "c4", "c5", "c6"]


def run(strategy, seed, **fields):
    s = {"strategy": strategy, "seed": seed, "end": 43200, "chapters": SIX, "firsts": {}, "chaptersDone": {},
         "gemsSpent": {}, "longestStretch": 0, "crewFullAtEnd": True, "mostCrew": 5, "crewLimit": 5,
         "roomWithoutHires": 0, "finishedAt": None, "hireUnlockedAt": None, "hireAffordableAt": None}
    s.update(fields)
    return s


def balanced():
    """Two seeds per strategy that meet every goal."""
    all_chapters = {c: 600 * (i + 1) for i, c in enumerate(SIX)}
    gems = {c: 10 for c in SIX}
    out = []
    for seed in (1, 2):
        out.append(run("idle", seed, firsts={"sub-level": 200 + seed, "level-up-possible": 70},
                       chaptersDone={"c1": 3000, "c2": 20000}, lastChapter="c3"))
        for st in ("greedy", "planner"):
            out.append(run(st, seed, firsts={"company-level-up": 75}, finishedAt=7200 + seed, end=7200 + seed,
                           chaptersDone=all_chapters, gemsSpent=gems, longestStretch=300,
                           hireUnlockedAt=300, hireAffordableAt=310))
    return out


def results(summaries, hours=12):
    return {g["goal"]: g for g in evaluate(summaries, hours)}


class GoalsTest(unittest.TestCase):
    def test_a_balanced_set_meets_every_goal(self):
        goals = results(balanced())
        self.assertEqual({k: g["met"] for k, g in goals.items() if g["met"] is not True}, {})
        self.assertEqual(goals["Planner finishes the map at least 3x faster than idle"]["measured"]["ratio"], ">= 6.0x")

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
            ("Planner finishes the map at least 3x faster than idle", with_change("planner", 1, finishedAt=None)),
            ("Planner finishes the map at least 3x faster than idle",
             [dict(r, finishedAt=20000, end=20000) if r["strategy"] == "idle" else r for r in balanced()]),
            ("Idle cannot finish chapter 3 in under 10 h",
             with_change("idle", 1, chaptersDone={"c1": 1, "c2": 2, "c3": 35999})),
            ("No stretch without a possible purchase", with_change("greedy", 1, longestStretch=601)),
            ("Gems have a use in every chapter",
             [r if r["strategy"] == "idle" else dict(r, gemsSpent={c: 1 for c in SIX[:5]}) for r in balanced()]),
            ("The hire list lets the crew limit be filled", with_change("planner", 2, crewFullAtEnd=False)),
            ("At least 6 chapters", [dict(r, chapters=SIX[:5]) for r in balanced()]),
        ]
        for goal, summaries in cases:
            with self.subTest(goal=goal):
                goals = results(summaries)
                self.assertIs(goals[goal]["met"], False, goals[goal])
                others = [k for k, g in goals.items() if k != goal and g["met"] is not True]
                self.assertEqual(others, [], "only the goal at fault fails")

    def test_a_short_cap_cannot_show_that_idle_is_slow(self):
        goals = results(balanced(), hours=2)
        self.assertIsNone(goals["Idle cannot finish chapter 3 in under 10 h"]["met"])

    def test_the_chapter_without_gem_spending_is_named(self):
        s = [r if r["strategy"] == "idle" else dict(r, gemsSpent={"c2": 5}) for r in balanced()]
        goal = results(s)["Gems have a use in every chapter"]
        self.assertEqual(goal["measured"]["no use in"], "c1, c3, c4, c5, c6")


class FiguresTest(unittest.TestCase):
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


if __name__ == "__main__":
    unittest.main()
