"""What one run saw over play time, written as JSON lines: samples, purchases, events, firsts."""

import json

# A sub-level whose progress has not moved for this long has stalled.
STALL_SECONDS = 600.0

from .bots import NOT_INCOME, cheapest_hire, cheapest_useful, hiring_open, open_purchases, possible_purchases, useful_affordable

# Coins held below this many times the cheapest useful price are not a hoard.
HOARD_FACTOR = 5.0


def map_counts(s):
    """(sub-levels completed, sub-levels in all, {chapter id: completed?}) from state.map."""
    done = total = 0
    chapters = {}
    for level in (s.get("map") or {}).get("levels", []):
        subs = level.get("subLevels", [])
        n = sum(1 for x in subs if x.get("state") == "Completed")
        done += n
        total += len(subs)
        chapters[level["id"]] = bool(subs) and n == len(subs)
    return done, total, chapters


def chapter_of(s):
    sub = s.get("subLevel") or {}
    sid = sub.get("id") or ""
    for level in (s.get("map") or {}).get("levels", []):
        if any(x.get("id") == sid for x in level.get("subLevels", [])):
            return level["id"]
    return sid.split("-")[0] if sid else None


class Recorder:
    def __init__(self, strategy, seed, out, gem_offers):
        self.strategy, self.seed = strategy, seed
        self.out = out
        # Offers are gem prices, or (gems, coins) pairs.
        pairs = [o if isinstance(o, (tuple, list)) else (o, None) for o in gem_offers]
        self.gem_offer_prices = sorted(float(g) for g, _ in pairs)
        self.gem_offer_coins = {float(g): c for g, c in pairs}
        self.firsts = {}
        self.purchases = []
        self.finished_at = None
        self.chapters_done = {}
        self.last_state = None
        self.stretch_start = None  # play time since which nothing could be bought
        self.longest_stretch = (0.0, None, None)
        self.hire_unlocked_at = None
        self.hire_affordable_at = None
        self.room_without_hires = 0.0
        self.room_without_hires_since = None
        self.gems_spent = {}
        self.gem_offer_chapters = set()
        self.chapters = []
        self.most_crew = 0
        self.crew_limit = 0
        self.crew_full_at_end = False
        self.vault_claims = 0
        self.vault_coins = 0.0
        self.notes = []
        self.completed_seen = set()
        self.progress = (None, None, 0.0)  # sub-level, its progress, since when
        self.stalls = []
        self.marker_taps = 0
        # The new measures: stretches in which no useful purchase was affordable, the time with
        # something open to buy, the time without a hoard, the vault's fill at each claim, the
        # coins earned (and how many came from the vault), the gem offers when first affordable.
        self.over = False          # the map is done and nothing follows: the run ends
        self.restarts = 0          # the map started again after its end
        self.dry = []              # [from, to] of play time with no useful purchase affordable
        self.dry_since = None
        self.last_t = None
        self.measured = 0.0        # play time measured (up to the map's end)
        self.open_time = 0.0
        self.hoard_free_time = 0.0
        self.useful_open_time = 0.0
        self.vault_fills = []
        self.spent = 0.0           # coins spent on purchases
        self.gem_coins = 0.0       # coins bought with gems
        self.earned = 0.0          # coins earned in all
        self.last_coins = None
        self.spent_seen = 0.0
        self.gem_coins_seen = 0.0
        self.earned_log = []       # (t, coins earned by play) every sample, for the income per hour
        self.gem_firsts = {}       # gem price -> {t, coins, incomePerHour}
        self.vault_hours = []      # (t, capacity in hours of the vault's income)
        self.sub_level_times = []
        self.last_done = 0
        self.away_time = 0.0
        self.write({"type": "run", "strategy": strategy, "seed": seed})

    def cheapest_gem_offer(self):
        return self.gem_offer_prices[0] if self.gem_offer_prices else float("inf")

    def write(self, record):
        self.out.write(json.dumps(record) + "\n")

    def first(self, what, t):
        if what not in self.firsts:
            self.firsts[what] = t
            self.write({"type": "first", "what": what, "t": t})

    def note(self, text):
        if len(self.notes) < 50:
            self.notes.append(text)

    # -- called by the bots --------------------------------------------------------------------
    def event(self, s, what, **extra):
        t = s["realTime"]
        record = {"type": "event", "t": t, "what": what}
        record.update(extra)
        self.write(record)
        self.first(what, t)
        if what == "vault":
            self.vault_claims += 1
            self.vault_coins += extra.get("coins", 0)
            if extra.get("fill") is not None:
                self.vault_fills.append(extra["fill"])

    def purchase(self, s, what, coins, gems, before=None):
        t = s["realTime"]
        gap = t - self.purchases[-1]["t"] if self.purchases else None
        record = {"type": "purchase", "t": t, "what": what, "coins": coins, "gems": gems, "gap": gap,
                  "chapter": chapter_of(s)}
        self.purchases.append(record)
        self.write(record)
        self.spent += coins or 0
        if what == "gem-offer" and before is not None:
            self.gem_coins += max(0.0, s.get("coins", 0) - before.get("coins", 0))
        kind = what.split(":")[0]
        # A useful purchase made is proof that one was affordable, even when the coins that paid
        # for it came within the same look (a completion reward, a chest, a gem trade).
        if kind == "hire" or (kind == "upgrade" and what.split(":", 1)[1] not in NOT_INCOME):
            self.close_dry(t)
            self.dry_since = t  # the next look tells whether another is affordable
        if kind == "hire":
            # Hired within the step that opened hiring: it was affordable then.
            if self.hire_unlocked_at is None:
                self.hire_unlocked_at = t
            if self.hire_affordable_at is None:
                self.hire_affordable_at = t
        self.first({"hire": "hire", "upgrade": "upgrade", "worker-level-up": "worker-level-up",
                    "gem-offer": "gem-offer"}.get(kind, kind), t)
        if gems > 0:
            ch = chapter_of(s) or "?"
            self.gems_spent[ch] = self.gems_spent.get(ch, 0) + gems

    def sub_level_completed(self, s):
        sid = (s.get("subLevel") or {}).get("id")
        if sid and sid not in self.completed_seen:
            self.completed_seen.add(sid)
            self.write({"type": "sub-level", "t": s["realTime"], "id": sid})
            self.first("sub-level", s["realTime"])

    def map_finished(self, s):
        if self.finished_at is None:
            self.finished_at = s["realTime"]
            if getattr(self, "finished_at_first", None) is None:
                self.finished_at_first = self.finished_at
            self.write({"type": "finished", "t": self.finished_at})

    def after_map(self, s):
        """Called once the windows after the map's end are answered: the run goes on only when the
        map started again."""
        done, total, _ = map_counts(s)
        if total and done < total and not s.get("windows"):
            self.restarts += 1
            self.write({"type": "map-again", "t": s["realTime"]})
            self.finished_at = None
            self.last_done = done
        else:
            # No new map: the run ends once the window is answered (or cannot be).
            self.end_tries = getattr(self, "end_tries", 0) + 1
            if self.end_tries >= 5 or not any(w.get("kind") == "AllLevelsCompletedWindow" for w in s.get("windows") or []):
                self.over = True

    def away(self, s, seconds):
        self.away_time += seconds
        self.write({"type": "away", "t": s["realTime"], "seconds": seconds})

    def income_per_hour(self, t):
        """Coins earned by play (not bought with gems) per hour over the last half hour."""
        if not self.earned_log:
            return None
        t0, e0 = self.earned_log[0]
        for tt, e in self.earned_log:
            if tt <= t - 1800:
                t0, e0 = tt, e
        now = self.earned - self.gem_coins
        return (now - e0) * 3600.0 / (t - t0) if t - t0 >= 60 else None

    # -- every step ----------------------------------------------------------------------------
    def observe(self, s):
        t = s["realTime"]
        done, total, chapters = map_counts(s)
        self.chapters = list(chapters)
        for ch, complete in chapters.items():
            if complete and ch not in self.chapters_done:
                self.chapters_done[ch] = t
                self.write({"type": "chapter", "t": t, "id": ch})
        if total and done == total:
            self.map_finished(s)
        if done > self.last_done:
            self.sub_level_times += [t] * (done - self.last_done)
        self.last_done = max(self.last_done, done) if not self.restarts else done
        self.measure(s, t)
        sub = s.get("subLevel") or {}
        key = (sub.get("id"), sub.get("progress"))
        if key != self.progress[:2]:
            self.progress = (key[0], key[1], t)
        elif key[0] and (key[1] or 0) < 1 and t - self.progress[2] >= STALL_SECONDS:
            if not self.stalls or self.stalls[-1]["since"] != self.progress[2]:
                self.stalls.append({"subLevel": key[0], "progress": key[1], "since": self.progress[2]})
                self.write({"type": "stall", "t": t, "subLevel": key[0], "progress": key[1], "since": self.progress[2]})
        if self.finished_at is None:
            if possible_purchases(s, self.gem_offer_prices):
                self.close_stretch(t)
            elif self.stretch_start is None:
                self.stretch_start = t
        level = s["company"]["level"]
        if level >= 2:
            self.first("company-level-up", t)
        workers = s.get("workers") or {}
        crew = len(workers.get("active", []))
        self.most_crew = max(self.most_crew, crew)
        self.crew_limit = workers.get("crewLimit", 0)
        self.crew_full_at_end = crew >= self.crew_limit
        if s["company"].get("canLevelUp"):
            self.first("level-up-possible", t)
        if hiring_unlocked(s):
            if self.hire_unlocked_at is None:
                self.hire_unlocked_at = t
            p = cheapest_hire(s)
            if self.hire_affordable_at is None and p is not None and p <= s.get("coins", 0):
                self.hire_affordable_at = t
                self.write({"type": "first", "what": "hire-affordable", "t": t, "coins": s.get("coins"), "price": p})
        if hiring_open(s):
            if not workers.get("hireable"):
                if self.room_without_hires_since is None:
                    self.room_without_hires_since = t
                self.room_without_hires = max(self.room_without_hires, t - self.room_without_hires_since)
            else:
                self.room_without_hires_since = None
        else:
            self.room_without_hires_since = None
        if tab_enabled_shop(s) and self.gem_offer_prices:
            ch = chapter_of(s)
            if ch:
                self.gem_offer_chapters.add(ch)
        self.last_state = s

    def measure(self, s, t):
        coins = s.get("coins", 0.0)
        if self.last_coins is not None:
            # What came in since the last look: the change of the coins held plus what was spent.
            self.earned += max(0.0, coins - self.last_coins + (self.spent - self.spent_seen))
        self.last_coins, self.spent_seen = coins, self.spent
        if self.over or self.finished_at is not None:
            self.close_dry(t)
            self.last_t = t
            return
        dt = t - self.last_t if self.last_t is not None else 0.0
        self.last_t = t
        self.measured += dt
        opened = open_purchases(s)
        if opened:
            self.open_time += dt
        # The hoard is measured while something useful is open: with nothing to buy the coins have
        # no use (that time counts against "something open to buy" instead).
        cheapest = cheapest_useful(s)
        if cheapest is not None:
            self.useful_open_time += dt
            if coins < HOARD_FACTOR * cheapest:
                self.hoard_free_time += dt
        if useful_affordable(s):
            self.close_dry(t)
        elif self.dry_since is None:
            self.dry_since = t
        v = s.get("vault") or {}
        rate = v.get("ratePerHour") or 0
        if rate > 0:
            hours = v.get("capacity", 0) / rate
            if not self.vault_hours or abs(hours - self.vault_hours[-1][1]) > 1e-6:
                self.vault_hours.append((t, hours))
        gems = s.get("gems", 0.0)
        if tab_enabled_shop(s):
            for price in self.gem_offer_prices:
                if price <= gems and price not in self.gem_firsts:
                    self.gem_firsts[price] = {"t": t, "gems": price, "coins": self.gem_offer_coins.get(price),
                                              "incomePerHour": self.income_per_hour(t)}

    def close_dry(self, t):
        if self.dry_since is not None:
            if t > self.dry_since:
                self.dry.append([self.dry_since, t])
            self.dry_since = None

    def close_stretch(self, t):
        if self.stretch_start is not None:
            length = t - self.stretch_start
            if length > self.longest_stretch[0]:
                self.longest_stretch = (length, self.stretch_start, t)
            self.stretch_start = None

    def sample(self, s):
        done, total, _ = map_counts(s)
        if self.finished_at is not None:
            done = total  # the last sub-level counts once its window says the map is done
        workers = s.get("workers") or {}
        self.earned_log.append((s["realTime"], self.earned - self.gem_coins))
        v = s.get("vault") or {}
        self.write({"type": "sample", "cheapest": cheapest_useful(s), "earned": self.earned,
                    "vaultCapacity": v.get("capacity"), "vaultRate": v.get("ratePerHour"), "t": s["realTime"], "gameTime": s.get("gameTime"), "coins": s.get("coins"),
                    "gems": s.get("gems"), "level": s["company"]["level"], "crew": len(workers.get("active", [])),
                    "crewLimit": workers.get("crewLimit", 0), "subLevel": (s.get("subLevel") or {}).get("id"),
                    "mapDone": done, "mapTotal": total, "map": done / total if total else 0.0,
                    "vault": (s.get("vault") or {}).get("amount", 0.0)})

    def summary(self, end_t, error=None):
        if self.stretch_start is not None:
            # A stretch still open when the run stops counts up to there.
            t0 = self.stretch_start
            self.close_stretch(end_t)
            self.stretch_start = t0
        self.close_dry(end_t)
        gaps = [p["gap"] for p in self.purchases if p.get("gap") is not None]
        record = {
            "type": "summary", "strategy": self.strategy, "seed": self.seed, "end": end_t,
            "finishedAt": getattr(self, "finished_at_first", None), "chapters": self.chapters,
            "lastChapter": chapter_of(self.last_state) if self.last_state else None, "chaptersDone": self.chapters_done,
            "firsts": self.firsts, "purchases": len(self.purchases),
            "longestGap": max(gaps) if gaps else None,
            "longestStretch": self.longest_stretch[0], "longestStretchFrom": self.longest_stretch[1],
            "longestStretchTo": self.longest_stretch[2],
            "hireUnlockedAt": self.hire_unlocked_at, "hireAffordableAt": self.hire_affordable_at,
            "roomWithoutHires": self.room_without_hires, "mostCrew": self.most_crew, "crewLimit": self.crew_limit,
            "crewFullAtEnd": self.crew_full_at_end, "gemsSpent": self.gems_spent,
            "gemOfferChapters": sorted(self.gem_offer_chapters), "vaultClaims": self.vault_claims,
            "vaultCoins": self.vault_coins, "vaultFills": self.vault_fills, "vaultHours": self.vault_hours,
            "dry": self.dry, "measured": self.measured, "openTime": self.open_time,
            "hoardFreeTime": self.hoard_free_time, "usefulOpenTime": self.useful_open_time, "earned": self.earned, "gemCoins": self.gem_coins,
            "gemFirsts": sorted(self.gem_firsts.values(), key=lambda g: g["gems"]),
            "gameTime": (self.last_state or {}).get("gameTime"), "subLevelTimes": self.sub_level_times,
            "mapFinishedAt": getattr(self, "finished_at_first", None) or self.finished_at,
            "restarts": self.restarts, "mapOver": self.over, "awayTime": self.away_time, "stalls": self.stalls, "markerTaps": self.marker_taps, "notes": self.notes, "error": error,
        }
        self.write(record)
        return record


def hiring_unlocked(s):
    for t in s.get("tabs") or []:
        if t.get("id") == "lumberjacks" and t.get("enabled"):
            return s["company"]["level"] >= 3
    return False


def tab_enabled_shop(s):
    for t in s.get("tabs") or []:
        if t.get("id") == "shop":
            return bool(t.get("enabled"))
    return False
