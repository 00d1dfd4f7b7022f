"""Runs the games: one process per strategy and seed, in parallel."""

import json
import os
import sys
import time
import traceback
from concurrent.futures import ThreadPoolExecutor, as_completed

from .bots import STRATEGIES, play
from .game import Game, GameError
from .record import Recorder


def gem_offer_prices(content_dir):
    """(gems, coins) of the shop's coin offers, as the shop shows them."""
    try:
        with open(os.path.join(content_dir, "shop.json")) as f:
            return [(float(o["gems"]), float(o["coins"])) for o in json.load(f).get("coinOffers", [])]
    except (OSError, ValueError, KeyError, TypeError):
        return []


def run_one(binary, strategy, seed, hours, out_dir, content_dir, step):
    path = os.path.join(out_dir, "%s-%d.jsonl" % (strategy, seed))
    with open(path + ".part", "w") as out:
        rec = Recorder(strategy, seed, out, gem_offer_prices(content_dir))
        game = Game(binary, seed)
        error = None
        end = 0.0
        try:
            bot = STRATEGIES[strategy](game, rec)
            play(bot, hours, step=step)
            end = game.state()["realTime"]
        except (GameError, KeyError, TypeError, ValueError) as e:
            error = "%s: %s" % (type(e).__name__, e)
            rec.note(traceback.format_exc(limit=3))
            end = rec.last_state["realTime"] if rec.last_state else 0.0
        finally:
            game.close()
        summary = rec.summary(end, error)
    os.replace(path + ".part", path)
    return summary


def run_all(binary, strategies, seeds, hours, jobs, out_dir, content_dir, step=5.0, log=sys.stdout, caps=None):
    os.makedirs(out_dir, exist_ok=True)
    for name in os.listdir(out_dir):
        if name.endswith(".jsonl") or name.endswith(".part"):
            os.remove(os.path.join(out_dir, name))
    caps = caps or {}
    # The longest runs first, so that none is left alone at the end.
    runs = sorted(((st, seed) for st in strategies for seed in seeds), key=lambda r: (-caps.get(r[0], hours), r[0] == "idle"))
    started = time.time()
    summaries = []
    # Threads are enough: each run waits on its own game process, which does the work.
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = {pool.submit(run_one, binary, st, seed, caps.get(st, hours), out_dir, content_dir, step): (st, seed)
                   for st, seed in runs}
        for n, fut in enumerate(as_completed(futures), 1):
            st, seed = futures[fut]
            s = fut.result()
            summaries.append(s)
            status = "error: " + s["error"] if s.get("error") else (
                "map finished at %.1f h" % (s["finishedAt"] / 3600) if s.get("finishedAt") else
                "stopped at %.1f h" % (s["end"] / 3600))
            print("balance: %d/%d runs finished (%s seed %d: %s) after %.0f s" %
                  (n, len(runs), st, seed, status, time.time() - started), file=log, flush=True)
    return summaries
