"""Player strategies that play the game through its interface only: `ui`, `click`, `hold` and
`advance`, reading `state`. The game runs without --dev, so no development command exists."""

import re

from .game import GameError

TERMS = "Canvas/TermsOfUseWindow/Frame/AcceptButton"
LEVEL_UP = "Canvas/TopBar/CompanyPanel/LevelUpButton"
TAB = "Canvas/TabBar/"
LIST = "Canvas/TabContent/LumberjackListWindow/Panel/"
DETAIL = "Canvas/LumberjackDetailWindow/Panel/"
UPGRADES = "Canvas/TabContent/UpgradesWindow/Scroller/"
SHOP = "Canvas/TabContent/ShopWindow/Scroller/"
SETTINGS_BUTTON = "Canvas/TopBar/SettingsButton"
SETTINGS = "Canvas/SettingsWindow/Frame/"
ATTRIBUTE_ROWS = ("ChopPowerRow", "ChopSpeedRow", "MoveSpeedNormalRow", "MoveSpeedCarryRow")

# The buttons that answer a window, best first. A greedy player takes every free bonus; the
# idle one presses only what moves the game on. After the map every player starts a new season.
ANSWER_IDLE = ("AcceptButton", "NewSeasonButton", "NextButton", "ContinueButtonCenter", "ContinueButton", "NormalButton",
               "CloseButton", "NoButton")
ANSWER_ACTIVE = ("AcceptButton", "NewSeasonButton", "BonusButton", "AdButton", "YesButton", "NextButton", "ContinueButtonCenter",
                 "ContinueButton", "NormalButton", "CloseButton", "NoButton")

_NUMBER = re.compile(r"(-?\d+(?:[.,]\d+)?)\s*([KMBTkmbt]?)")
_SUFFIX = {"": 1, "K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}


def parse_amount(text):
    """The first number of a label in the game's short format ("1.2K", "61 <sprite name=coin>")."""
    if not text:
        return None
    text = re.sub(r"<[^>]*>", " ", text)
    m = _NUMBER.search(text)
    if not m:
        return None
    return float(m.group(1).replace(",", ".")) * _SUFFIX.get(m.group(2).upper(), 1)


def widgets_by_path(ui):
    return {w["path"]: w for w in ui}


def usable(w):
    return w is not None and w.get("kind") == "button" and w.get("shown") and w.get("interactable")


def tab_enabled(s, tab_id):
    for t in s.get("tabs") or []:
        if t.get("id") == tab_id:
            return bool(t.get("enabled"))
    return False


def tab_selected(s, tab_id):
    for t in s.get("tabs") or []:
        if t.get("id") == tab_id:
            return bool(t.get("selected"))
    return False


def offered_upgrades(s):
    """Upgrades the upgrades tab offers now: unlocked, not at their top level."""
    if not tab_enabled(s, "upgrades"):
        return []
    level = s["company"]["level"]
    return [u for u in s.get("upgrades", [])
            if u.get("level", 0) < u.get("maxLevel", 0) and u.get("levelNeeded", 1 << 30) <= level]


def hiring_open(s):
    w = s.get("workers") or {}
    return tab_enabled(s, "lumberjacks") and s["company"]["level"] >= 3 and len(w.get("active", [])) < w.get("crewLimit", 0)


def cheapest_hire(s):
    prices = [h.get("Price", 0.0) for h in (s.get("workers") or {}).get("hireable", [])]
    return min(prices) if prices else None


# Upgrades that raise neither the income nor the crew: the vault holds more of the same income and
# a longer hire list only shows more candidates.
NOT_INCOME = {"VaultCapacity", "HireListSize"}


def open_purchases(s):
    """(price, name) of what the game offers for coins now, affordable or not: upgrades, and a
    hire while the crew has room and somebody is listed."""
    out = [(u["price"], "upgrade:" + u["id"]) for u in offered_upgrades(s)]
    if hiring_open(s):
        p = cheapest_hire(s)
        if p is not None:
            out.append((p, "hire"))
    return out


def useful_open(s):
    """The open purchases that raise the income or the crew (no vault, no hire list)."""
    return [o for o in open_purchases(s) if o[1].split(":", 1)[-1] not in NOT_INCOME]


def cheapest_useful(s):
    prices = [p for p, _ in useful_open(s)]
    return min(prices) if prices else None


def useful_affordable(s):
    """The useful purchases the coins held and the vault (a claim away) pay for now. Gem offers
    and worker level-ups are no purchase here: they are there nearly always, so counting them
    would hide a stalled economy."""
    coins = s.get("coins", 0.0) + ((s.get("vault") or {}).get("amount") or 0.0)
    return [w for p, w in useful_open(s) if p <= coins]


def possible_purchases(s, gem_offers):
    """What the coins and gems held could buy of what the game offers now (names only)."""
    coins, gems = s.get("coins", 0.0), s.get("gems", 0.0)
    out = []
    for u in offered_upgrades(s):
        if u["price"] <= coins:
            out.append("upgrade:" + u["id"])
    if hiring_open(s):
        p = cheapest_hire(s)
        if p is not None and p <= coins:
            out.append("hire")
    flags = s.get("flags") or {}
    if tab_enabled(s, "lumberjacks") and (flags.get("anyLevelUpActiveAvailable") or flags.get("anyLevelUpInactiveAvailable")):
        out.append("worker-level-up")
    if tab_enabled(s, "shop") and gem_offers and min(gem_offers) <= gems:
        out.append("gem-offer")
    return out


class Bot:
    """Shared play: answer windows, move on after each sub-level, tap markers of waiting jobs."""

    name = "bot"
    answers = ANSWER_ACTIVE

    def __init__(self, game, recorder):
        self.g = game
        self.rec = recorder
        self._ui = None

    # -- the interface -------------------------------------------------------------------------
    def ui(self):
        if self._ui is None:
            self._ui = widgets_by_path(self.g.ui())
        return self._ui

    def dirty(self):
        self._ui = None

    def click(self, path, settle=0.2):
        answer = self.g.send("click " + path)
        self.dirty()
        if not answer.get("ok"):
            return False
        if settle:
            self.g.ok("advance %g" % settle)
        return True

    def click_if_usable(self, path, settle=0.2):
        if usable(self.ui().get(path)):
            return self.click(path, settle)
        return False

    def find_buttons(self, prefix, name):
        return [p for p, w in self.ui().items() if p.startswith(prefix) and p.rsplit("/", 1)[-1] == name and usable(w)]

    def scroll(self, path, notches):
        answer = self.g.send("scroll %s %g" % (path, notches))
        self.dirty()
        return bool(answer.get("ok"))

    def cells(self, list_path):
        """The cells of a list shown now: path -> the cell's widgets by their relative path."""
        out = {}
        prefix = list_path + "/"
        for p, w in self.ui().items():
            if p.startswith(prefix):
                rest = p[len(prefix):]
                cell, _, sub = rest.partition("/")
                out.setdefault(prefix + cell, {})[sub] = w
        return out

    def find_cell(self, list_path, match, most=40):
        """Scrolls the list from the top until a shown cell matches; its path, or None."""
        if list_path not in self.ui():
            return None
        self.scroll(list_path, 1000)
        seen, still = None, 0
        for _ in range(most):
            cells = self.cells(list_path)
            for path in sorted(cells):
                if match(cells[path]):
                    return path
            # A few notches move less than a row: the end is where the rows stop changing.
            texts = tuple(sorted(str(w.get("text")) for c in cells.values() for w in c.values()))
            still = still + 1 if texts == seen else 0
            if still >= 2:
                return None
            seen = texts
            if not self.scroll(list_path, -3):
                return None
        return None

    def window_prefix(self, kind):
        ui = self.ui()
        for p in ("Canvas/" + kind, "Canvas/TabContent/" + kind):
            if p in ui:
                return p + "/"
        return None

    def answer_window(self, kind):
        """Presses the best answer of an open window; False when it has none to press."""
        prefix = self.window_prefix(kind)
        if prefix is None:
            return False
        for name in self.answers:
            for path in sorted(self.find_buttons(prefix, name)):
                if self.click(path):
                    return True
        return False

    def open_tab(self, s, tab_id, button):
        # A click on the open tab closes it: look at the tabs as they are now.
        if tab_selected(self.g.state(), tab_id):
            return True
        return self.click_if_usable(TAB + button, 0.3)

    def close_tabs(self):
        s = self.g.state()
        for t in s.get("tabs") or []:
            if t.get("selected"):
                names = {"lumberjacks": "LumberjacksTab", "upgrades": "UpgradesTab", "map": "MapTab", "shop": "ShopTab"}
                if t.get("id") in names:
                    self.click(TAB + names[t["id"]])

    # -- one step ------------------------------------------------------------------------------
    def required(self, s):
        """What the game needs pressed to go on: the open windows and the job markers."""
        acted = False
        for w in s.get("windows") or []:
            kind = w.get("kind", "")
            if kind == "LevelCompletedWindow":
                self.rec.sub_level_completed(s)
            if kind == "AllLevelsCompletedWindow":
                self.rec.map_finished(s)
            if self.answer_window(kind):
                acted = True
            else:
                self.rec.note("no answer for window " + kind)
        sub = s.get("subLevel") or {}
        if sub.get("jobsWaiting"):
            for p, w in self.ui().items():
                if "JobMarker" in p and usable(w):
                    self.click(p, 0)
                    self.rec.marker_taps += 1
                    acted = True
        return acted

    # The level-up is free: every player presses it, the idle one too.
    def level_up(self, s):
        if s["company"].get("canLevelUp") and not s.get("windows"):
            if self.click_if_usable(LEVEL_UP, 0.3):
                s2 = self.g.state()
                for w in s2.get("windows") or []:
                    if w.get("kind") == "CompanyLevelUpWindow":
                        self.rec.event(s2, "company-level-up", level=s["company"]["level"] + 1)
                        self.answer_window("CompanyLevelUpWindow")
                return True
        return False

    def act(self, s):
        pass

    def continue_by_itself(self):
        """Turns on "Continue by itself" in the settings window, as a player who is often away
        does once; True when it is on."""
        if getattr(self, "_continue_on", False):
            return True
        if (self.g.state().get("settings") or {}).get("continueByItself"):
            self._continue_on = True
            return True
        if not self.click_if_usable(SETTINGS_BUTTON, 0.3):
            return False
        self.click_if_usable(SETTINGS + "ContinueByItselfButton", 0.2)
        self.click_if_usable(SETTINGS + "CloseButton", 0.3)
        on = bool((self.g.state().get("settings") or {}).get("continueByItself"))
        if on:
            self._continue_on = True
            self.rec.event(self.g.state(), "continue-by-itself")
        return on

    # When the player looks at the game: every step unless a strategy says otherwise.
    def looking(self, t):
        return True


class IdleBot(Bot):
    """Touches nothing but what the game requires: terms, level-completed, blocking windows,
    and the company level-up, which is free."""

    name = "idle"
    answers = ANSWER_IDLE

    def act(self, s):
        self.level_up(s)


class ActiveBot(Bot):
    """What greedy and planner share: taking the free things and the paths to each purchase."""

    def __init__(self, game, recorder):
        super().__init__(game, recorder)
        self.next_vault = 0.0
        self.upgrade_effects = {}

    # Boosters a run leaves alone (--skip-booster), to compare a game without them.
    skip_boosters = ()

    def booster(self, s):
        offer = (s.get("boosters") or {}).get("offer")
        if not offer or s.get("windows"):
            return False
        kind = offer.get("type")
        if kind in self.skip_boosters:
            return False
        if not self.click_if_usable("Canvas/BoosterOffers/Offer" + kind, 0.2):
            return False
        before = self.g.state()
        if self.click_if_usable("Canvas/%sWindow/Panel/YesButton" % kind, 0.2):
            self.rec.event(before, "booster", booster=kind)
        else:
            self.answer_window(kind + "Window")
        return True

    def chest(self, s):
        chest = s.get("chest") or {}
        if chest.get("state") != "Open" or s.get("windows"):
            return False
        before = s
        if not self.click_if_usable("Canvas/TreasureChest/ChestButton", 0.3):
            return False
        s2 = self.g.state()
        for w in s2.get("windows") or []:
            self.answer_window(w.get("kind", ""))
        after = self.g.state()
        self.rec.event(after, "chest", coins=after["coins"] - before["coins"], gems=after["gems"] - before["gems"])
        return True

    def vault(self, s, fraction):
        v = s.get("vault") or {}
        if s.get("windows") or v.get("amount", 0) <= 0 or v.get("amount", 0) < fraction * v.get("capacity", 1):
            return False
        if s["realTime"] < self.next_vault:
            return False
        self.next_vault = s["realTime"] + 60
        before = s
        if not self.click_if_usable("Canvas/VaultPanel/OpenVaultButton", 0.2):
            return False
        if not (self.click_if_usable("Canvas/VaultClaimWindow/Panel/BonusButton")
                or self.click_if_usable("Canvas/VaultClaimWindow/Panel/NormalButton")):
            self.click_if_usable("Canvas/VaultClaimWindow/Panel/CloseButton")
        after = self.g.state()
        cap = v.get("capacity") or 0
        self.rec.event(after, "vault", coins=after["coins"] - before["coins"],
                       fill=(v.get("amount", 0) / cap) if cap > 0 else None)
        return True

    def daily_reward(self, s):
        if not (s.get("dailyReward") or {}).get("ready") or not tab_enabled(s, "shop") or s.get("windows"):
            return False
        if not self.open_tab(s, "shop", "ShopTab"):
            return False
        path = SHOP + "DailyRewardReadyCell/Card/ClaimButton"
        ok = self.click_if_usable(path)
        if ok:
            after = self.g.state()
            self.rec.event(after, "daily-reward", gems=after["gems"] - s["gems"])
        self.close_tabs()
        return ok

    def refresh_hire_list(self, s):
        """An empty hire list with room in the crew: the refresh button renews it."""
        if not hiring_open(s) or (s.get("workers") or {}).get("hireable"):
            return False
        if not self.open_tab(s, "lumberjacks", "LumberjacksTab"):
            return False
        self.click_if_usable(LIST + "HireTabButton", 0.2)
        before = self.g.state()
        ok = self.click_if_usable(LIST + "HireList/ReloadLumberjacksButton", 0.2)
        if ok:
            after = self.g.state()
            self.rec.event(after, "hire-list-refresh", gems=before["gems"] - after["gems"])
            if after["gems"] < before["gems"]:
                self.rec.purchase(after, "hire-list-refresh", 0, before["gems"] - after["gems"], before=before)
        self.close_tabs()
        return ok

    # purchases: each returns True when it bought
    def _bought(self, before, what, coins, gems, check):
        """Records a purchase at its shown price once the state shows it took place."""
        after = self.g.state()
        if check(after):
            self.rec.purchase(after, what, coins, gems, before=before)
            return True
        self.rec.note("%s did not take at %.0f s" % (what, after["realTime"]))
        return False

    def hire(self, s, index):
        worker = s["workers"]["hireable"][index]
        if not self.open_tab(s, "lumberjacks", "LumberjacksTab"):
            return False
        self.click_if_usable(LIST + "HireTabButton", 0.2)
        cell = self.find_cell(LIST + "HireList/List",
                              lambda c: c.get("NameText", {}).get("text") == worker.get("Name") and usable(c.get("BuyButton")))
        if cell is None or not self.click(cell + "/BuyButton", 0.2):
            self.rec.note("no hire cell for %s" % worker.get("Name"))
            self.close_tabs()
            return False
        crew = len(s["workers"]["active"])
        ok = self.click_if_usable(DETAIL + "HireButton", 0.2) and self._bought(
            s, "hire", worker.get("Price", 0), 0, lambda a: len(a["workers"]["active"]) > crew)
        self._leave_detail()
        return ok

    def _leave_detail(self):
        st = self.g.state()
        for w in st.get("windows") or []:
            if w.get("kind") == "LumberjackDetailWindow":
                self.click_if_usable(DETAIL + "CloseButton")
        self.close_tabs()

    def level_workers(self, s, limit=3):
        """Levels up the crew workers whose bar is full, spending their points, cheapest first."""
        if not tab_enabled(s, "lumberjacks") or not (s.get("flags") or {}).get("anyLevelUpActiveAvailable"):
            return False
        bought = False
        for _ in range(limit):
            st = self.g.state()
            if not self.open_tab(st, "lumberjacks", "LumberjacksTab"):
                break
            self.click_if_usable(LIST + "ActiveTabButton", 0.2)

            def affordable(c):
                button = c.get("UpgradeButton")
                if not usable(button):
                    return False
                price = parse_amount((c.get("UpgradeButton/Price") or {}).get("text")) or parse_amount(button.get("text"))
                return price is not None and price <= st["coins"]

            cell = self.find_cell(LIST + "ActiveList/List", affordable)
            if cell is None:
                break
            c = self.cells(LIST + "ActiveList/List")[cell]
            price = parse_amount((c.get("UpgradeButton/Price") or {}).get("text")) or parse_amount(c["UpgradeButton"].get("text"))
            # Names repeat: the crew's summed levels tell that one went up.
            levels = sum(w.get("Level", 0) for w in st["workers"]["active"])
            self.click(cell + "/UpgradeButton", 0.2)
            if self.click_if_usable(DETAIL + "LevelUpButton", 0.2) and self._bought(
                    st, "worker-level-up", price or 0, 0,
                    lambda a: sum(w.get("Level", 0) for w in a["workers"]["active"]) > levels):
                bought = True
                self.spend_points()
            self._leave_detail()
        self._leave_detail()
        return bought

    def spend_points(self):
        for _ in range(12):
            pressed = False
            for row in ATTRIBUTE_ROWS:
                if self.click_if_usable(DETAIL + "AttributesTab/%s/LevelUpButton" % row, 0.05):
                    pressed = True
            if not pressed:
                return

    def read_upgrade_cells(self, s):
        """Reads every cell of the upgrades window (scrolling through it) for effects now and next."""
        if not self.open_tab(s, "upgrades", "UpgradesTab"):
            return
        names = {u["name"]: u["id"] for u in s.get("upgrades", [])}

        def note(c):
            uid = names.get((c.get("Card/TitleText") or {}).get("text"))
            now = parse_amount((c.get("Card/UnlockedSection/EffectText") or {}).get("text"))
            nxt = parse_amount((c.get("Card/UnlockedSection/NextLevelEffectText") or {}).get("text"))
            if uid and now is not None and nxt is not None:
                self.upgrade_effects[uid] = (now, nxt)
            return False

        self.find_cell(UPGRADES.rstrip("/"), note)

    def buy_upgrade(self, s, uid):
        u = next(x for x in s["upgrades"] if x["id"] == uid)
        if not self.open_tab(s, "upgrades", "UpgradesTab"):
            return False
        cell = self.find_cell(UPGRADES.rstrip("/"), lambda c: (c.get("Card/TitleText") or {}).get("text") == u["name"]
                              and usable(c.get("Card/UnlockedSection/UpgradeButton")))
        if cell is None:
            self.rec.note("no upgrade cell for %s" % uid)
            return False
        ok = self.click(cell + "/Card/UnlockedSection/UpgradeButton", 0.1) and self._bought(
            s, "upgrade:" + uid, u["price"], 0,
            lambda a: any(x["id"] == uid and x["level"] > u["level"] for x in a["upgrades"]))
        if ok:
            c = self.cells(UPGRADES.rstrip("/")).get(cell, {})
            now = parse_amount((c.get("Card/UnlockedSection/EffectText") or {}).get("text"))
            nxt = parse_amount((c.get("Card/UnlockedSection/NextLevelEffectText") or {}).get("text"))
            if now is not None and nxt is not None:
                self.upgrade_effects[uid] = (now, nxt)
            else:
                self.upgrade_effects.pop(uid, None)
        return ok

    def gem_offers(self, s):
        """(gems, coins, button path) of the shop's coin offers."""
        if not tab_enabled(s, "shop") or not self.open_tab(s, "shop", "ShopTab"):
            return []
        out = []
        for p, w in self.ui().items():
            if p.startswith(SHOP + "CoinsCell/Card/Offer") and p.endswith("/BuyButton") and usable(w):
                gems = parse_amount(w.get("text"))
                coins = parse_amount(self.ui().get(p.rsplit("/", 1)[0] + "/AmountText", {}).get("text"))
                if gems is not None:
                    out.append((gems, coins or 0, p))
        return sorted(out)

    def buy_gem_offer(self, s, offer):
        gems, coins, path = offer
        # The rabbit may drop gems meanwhile: the coins paid out tell that the trade went through.
        return self.click_if_usable(path, 0.1) and self._bought(
            s, "gem-offer", 0, gems, lambda a: a["gems"] < s["gems"] and a["coins"] >= s["coins"] + 0.99 * coins)

    def free_things(self, s):
        acted = self.level_up(s)
        s = self.g.state() if acted else s
        for f in (self.chest, self.booster, self.daily_reward, self.refresh_hire_list):
            if f(s):
                acted = True
                s = self.g.state()
        return acted, s


class GreedyBot(ActiveBot):
    """Buys the cheapest useful thing as soon as it can, again and again."""

    name = "greedy"

    def options(self, s):
        """(price in coins, kind, argument) of everything the coins and gems pay for now."""
        out = []
        if hiring_open(s):
            for i, h in enumerate(s["workers"].get("hireable", [])):
                if h.get("Price", 0) <= s["coins"]:
                    out.append((h["Price"], "hire", i))
        for u in offered_upgrades(s):
            if u["price"] <= s["coins"]:
                out.append((u["price"], "upgrade", u["id"]))
        if (s.get("flags") or {}).get("anyLevelUpActiveAvailable"):
            out.append((0, "worker", None))
        if tab_enabled(s, "shop") and s["gems"] >= self.rec.cheapest_gem_offer():
            out.append((float("inf"), "gems", None))
        return sorted(out, key=lambda o: o[0])

    def buy(self, s, kind, arg):
        if kind == "hire":
            return self.hire(s, arg)
        if kind == "upgrade":
            return self.buy_upgrade(s, arg)
        if kind == "worker":
            return self.level_workers(s)
        offers = [o for o in self.gem_offers(s) if o[0] <= s["gems"]]
        return bool(offers) and self.buy_gem_offer(s, offers[0])

    # Purchases in one look at most; a look every 10 s leaves the rest for the next one.
    purchases_per_look = 12

    def act(self, s):
        _, s = self.free_things(s)
        self.vault(s, 0.0)
        failed = set()
        for _ in range(self.purchases_per_look):
            s = self.g.state()
            if s.get("windows"):
                break
            options = [o for o in self.options(s) if (o[1], o[2]) not in failed]
            if not options:
                break
            _, kind, arg = options[0]
            if not self.buy(s, kind, arg):
                failed.add((kind, arg))
        self.close_tabs()


# How much of the income an upgrade's relative gain is worth to the planner.
PLANNER_WEIGHTS = {
    "PricePerLog": 1.0, "TruckCapacity": 0.7, "TruckSpeed": 0.5, "TruckLoadingSpeed": 0.5,
    "StorageCapacity": 0.5, "ProcessingTime": 0.6, "PassiveIncome": 0.4, "VaultCapacity": 0.3,
    "CrewSize": 1.5, "HireListSize": 0.8,
}
# Lower is better for these effects.
LOWER_IS_BETTER = {"ProcessingTime"}


class PlannerBot(GreedyBot):
    """Fills the crew first, then buys upgrades by value per coin; gems go to coins."""

    name = "planner"

    def value(self, s, u):
        now, nxt = self.upgrade_effects.get(u["id"], (None, None))
        gain = 0.1
        if isinstance(now, (int, float)) and isinstance(nxt, (int, float)) and now > 0 and nxt > 0:
            gain = (now / nxt - 1) if u["id"] in LOWER_IS_BETTER else (nxt / now - 1)
        weight = PLANNER_WEIGHTS.get(u["id"], 0.3)
        workers = s.get("workers") or {}
        if u["id"] == "CrewSize" and not workers.get("hireable"):
            weight *= 0.3  # room nobody can fill yet
        if u["id"] == "HireListSize" and len(workers.get("active", [])) < workers.get("crewLimit", 0):
            weight *= 2
        return weight * max(gain, 0.01) / max(u["price"], 1)

    def act(self, s):
        _, s = self.free_things(s)
        self.vault(s, 0.5)
        failed = set()
        for _ in range(12):
            s = self.g.state()
            if s.get("windows"):
                break
            # A bigger crew first: hire the cheapest candidate when it can, save up for it
            # while it is within reach.
            if hiring_open(s) and s["workers"].get("hireable") and ("hire", None) not in failed:
                price, index = min((h.get("Price", 0), i) for i, h in enumerate(s["workers"]["hireable"]))
                if price <= s["coins"]:
                    if not self.hire(s, index):
                        failed.add(("hire", None))
                    continue
                if price <= 3 * max(s["coins"], 1):
                    break
            if (s.get("flags") or {}).get("anyLevelUpActiveAvailable") and ("worker", None) not in failed:
                if not self.level_workers(s):
                    failed.add(("worker", None))
                continue
            offered = [u for u in offered_upgrades(s) if ("upgrade", u["id"]) not in failed]
            if offered and any(u["id"] not in self.upgrade_effects for u in offered):
                self.read_upgrade_cells(s)
            best = max(offered, key=lambda u: self.value(s, u), default=None)
            if best is not None and best["price"] <= s["coins"]:
                if not self.buy_upgrade(s, best["id"]):
                    failed.add(("upgrade", best["id"]))
                continue
            if tab_enabled(s, "shop") and s["gems"] >= self.rec.cheapest_gem_offer() and ("gems", None) not in failed:
                # The biggest offer the gems reach: the best rate.
                offers = [o for o in self.gem_offers(s) if o[0] <= s["gems"]]
                if not (offers and self.buy_gem_offer(s, offers[-1])):
                    failed.add(("gems", None))
                continue
            break
        self.close_tabs()


class CasualBot(GreedyBot):
    """Looks at the game every 10 minutes of play: answers what waits, takes the level-up, the
    vault, the chest, the daily reward and the offer shown, and buys the cheapest thing it can
    until nothing is left. In between the game plays by itself: "Continue by itself" is on, so a
    level-completed window does not wait for it."""

    name = "casual"
    every = 600.0
    # Ten minutes of income, or a completion reward, buy many things: spend it all.
    purchases_per_look = 200
    step = 10.0  # the game is looked at this often only to measure it

    def __init__(self, game, recorder):
        super().__init__(game, recorder)
        self.next_look = 0.0

    def looking(self, t):
        if t + 1e-6 < self.next_look:
            return False
        self.next_look = t + self.every
        return True

    def act(self, s):
        self.continue_by_itself()
        super().act(self.g.state())


class ReturningBot(GreedyBot):
    """Plays like greedy for 15 minutes, closes the game for 8 hours (the wall clock moves on,
    the game does not run), and comes back, over and over. "Continue by itself" is on."""

    name = "returning"
    session = 900.0
    away = 28800.0

    def __init__(self, game, recorder):
        super().__init__(game, recorder)
        self.session_end = self.session

    def act(self, s):
        self.continue_by_itself()
        super().act(self.g.state())

    def after_step(self, s):
        if s["realTime"] >= self.session_end:
            self.close_tabs()
            self.g.ok("clock +%d" % self.away)
            self.rec.away(s, self.away)
            self.session_end = s["realTime"] + self.session
            self.next_vault = 0.0


class DecliningBot(GreedyBot):
    """Greedy that takes no booster: what the boosters are worth to the pace."""

    name = "declining"
    skip_boosters = ("Ninja", "Rabbit", "SpeedUp")


STRATEGIES = {"idle": IdleBot, "greedy": GreedyBot, "planner": PlannerBot, "casual": CasualBot,
              "returning": ReturningBot, "declining": DecliningBot}


def play(bot, hours, step=5.0, sample_every=30.0):
    """Plays until the map is finished or the cap of play time; returns the recorder."""
    g, rec = bot.g, bot.rec
    step = getattr(bot, "step", step)
    g.ok("advance 0.5")
    s = g.state()
    if not (s.get("settings") or {}).get("termsAccepted"):
        bot.click_if_usable(TERMS)
    cap = hours * 3600.0
    next_sample = 0.0
    while True:
        g.ok("advance %g" % step)
        bot.dirty()
        s = g.state()
        rec.observe(s)
        if s["realTime"] >= next_sample:
            rec.sample(s)
            next_sample = s["realTime"] + sample_every
        # The map's end stops the run unless the game goes on after it (a new map).
        if rec.over or s["realTime"] >= cap:
            break
        try:
            if bot.looking(s["realTime"]):
                if bot.required(s):
                    s = g.state()
                if not s.get("windows"):
                    bot.act(s)
                if rec.finished_at is not None and not rec.over:
                    rec.after_map(g.state())
            after = getattr(bot, "after_step", None)
            if after:
                after(g.state())
        except GameError as e:
            rec.note("error: %s" % e)
            raise
    rec.sample(g.state())
    return rec
