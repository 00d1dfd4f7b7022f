"""One headless game driven through its automation console: a line in, one JSON line out."""

import json
import os
import shutil
import subprocess
import tempfile


class GameError(RuntimeError):
    pass


# What a player can do: look, press, hold, scroll and wait, and close the game for a while (the
# wall clock moves on: `clock +S`). Everything else the console knows (give, hire, buy-upgrade,
# levelup-company, setting the clock back...) is not play.
PLAYER_COMMANDS = {"state", "ui", "click", "hold", "scroll", "advance", "quit", "clock"}


class Game:
    def __init__(self, binary, seed, window="1280x720", keep_dir=None):
        self.data_dir = keep_dir or tempfile.mkdtemp(prefix="timbercrew-balance-")
        self._own_dir = keep_dir is None
        self._stderr = open(os.path.join(self.data_dir, "stderr.txt"), "wb")
        # No --dev: the development commands (give, hire, buy-upgrade...) do not exist then,
        # so a bot cannot cheat even by mistake.
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", self.data_dir, "--seed", str(seed),
             "--window", window],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self._stderr, text=True, bufsize=1)
        self.commands = 0

    def send(self, line):
        word = line.split(" ", 1)[0]
        if word not in PLAYER_COMMANDS or (word == "clock" and not line.startswith("clock +")):
            raise GameError("%r is not something a player can do" % line)
        if self.proc.poll() is not None:
            raise GameError("the game ended (code %s) before %r" % (self.proc.returncode, line))
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        self.commands += 1
        while True:
            out = self.proc.stdout.readline()
            if not out:
                raise GameError("the game stopped answering at %r (code %s)" % (line, self.proc.poll()))
            out = out.strip()
            if out.startswith("{"):
                return json.loads(out)

    def ok(self, line):
        answer = self.send(line)
        if not answer.get("ok"):
            raise GameError("%s: %s" % (line, answer.get("error")))
        return answer

    def state(self):
        return self.ok("state")["state"]

    def ui(self):
        return self.ok("ui")["widgets"]

    def close(self):
        try:
            if self.proc.poll() is None:
                try:
                    self.proc.stdin.write("quit\n")
                    self.proc.stdin.close()
                except (BrokenPipeError, OSError):
                    pass
                try:
                    self.proc.wait(timeout=60)
                except subprocess.TimeoutExpired:
                    self.proc.kill()
                    self.proc.wait()
        finally:
            self._stderr.close()
            if self._own_dir:
                shutil.rmtree(self.data_dir, ignore_errors=True)
