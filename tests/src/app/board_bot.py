#!/usr/bin/env python3
"""A player for swap boards who only looks and clicks: the board's shape comes from the
level's own file, the tiles and stones from screenshots of the window (xwd), the moves go in as X clicks.

  board_bot.py play <window> <data folder> <Log.html> [--level K] [--moves N] [--timeout S]
      waits for the K-th level of the run to start, then plays it until "Level complete" is logged
      (or N moves are made); exit 0 when done, 1 when the time ran out
  board_bot.py read <window> <data folder> <Log.html>
      prints the tiles of the running level's board, a row per line
"""
import colorsys
import os
import re
import struct
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

CELL = 50
NO_CELL = "-"


def log_text(log):
    with open(log, encoding="utf-8", errors="replace") as f:
        return f.read()


def running_level_file(log, data):
    """The file of the last level started, found in the data folder."""
    started = re.findall(r"Level started: ([^<\t\r\n]+)", log_text(log))
    if not started:
        return None
    name = started[-1].strip().replace("\\", "/")
    if name.lower().startswith("data/"):
        name = name[5:]
    return os.path.join(data, name)


class Level:
    def __init__(self, path):
        root = ElementTree.parse(path).getroot()
        match3 = root.find("match3")
        field = match3.find("field")
        self.x = float(field.get("x"))
        self.y = float(field.get("y"))
        self.columns = int(field.get("columns"))
        self.rows = int(field.get("rows"))
        active = (field.findtext("active") or "").strip()
        stone_chars = {s.findtext("char", "").strip() for s in match3.findall("stone")}
        self.cells = set()
        self.stones = set()
        for r in range(self.rows):
            for c in range(self.columns):
                ch = active[r * self.columns + c] if r * self.columns + c < len(active) else NO_CELL
                if ch == NO_CELL:
                    continue
                self.cells.add((c, r))
                if ch in stone_chars:
                    self.stones.add((c, r))

    def centre(self, cell):
        return int(self.x + cell[0] * CELL), int(self.y + cell[1] * CELL)


class Shot:
    def __init__(self, window):
        data = subprocess.run(["xwd", "-id", str(window), "-silent"], check=True, capture_output=True).stdout
        header = struct.unpack(">25I", data[:100])
        self.width, self.height, self.line = header[4], header[5], header[12]
        self.lsb_first = header[7] == 0
        self.pixels = data[header[0] + header[19] * 12:]

    def rgb(self, x, y):
        i = y * self.line + x * 4
        if self.lsb_first:
            return self.pixels[i + 2], self.pixels[i + 1], self.pixels[i]
        return self.pixels[i + 1], self.pixels[i + 2], self.pixels[i + 3]


def tile_at(shot, x, y):
    """The kind of tile centred at (x, y) by the colours of its pixels, or "?" for none."""
    gold = violet = red = pale = 0
    red_saturation = 0.0
    for py in range(y - 15, y + 16):
        for px in range(x - 15, x + 16):
            r, g, b = shot.rgb(px, py)
            hue, sat, val = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
            degrees = hue * 360
            # The cells are a deep blue-green: pale blue or white is the diamond's facets.
            if (195 <= degrees < 235 and sat < 0.55 and val >= 0.38) or (sat < 0.2 and val >= 0.6):
                pale += 1
            if sat < 0.35 or val < 0.3:
                continue
            if 15 <= degrees < 65:
                gold += 1
            elif 240 <= degrees < 300:
                violet += 1
            elif degrees >= 300 or degrees < 5:
                # Hue 5 to 15 is the clay of a treasure stone showing around the tile.
                red += 1
                red_saturation += sat
    counts = {"coin": gold, "orb": violet, "red": red}
    kind = max(counts, key=counts.get)
    if counts[kind] >= 120:
        if kind == "red":
            # Hearts are deep red, corals a paler pink.
            return "heart" if red_saturation / red > 0.6 else "coral"
        return kind
    return "diamond" if pale >= 120 else "?"


def has_stone(shot, x, y):
    """A stone shows as sand or clay around the tile, where a plain cell is deep blue."""
    sandy = 0
    for dx, dy in ((-17, -17), (17, -17), (-17, 17), (17, 17), (-19, 0), (19, 0)):
        r, g, b = shot.rgb(x + dx, y + dy)
        hue, _, val = colorsys.rgb_to_hsv(r / 255, g / 255, b / 255)
        if (hue * 360 < 70 or hue * 360 > 330) and val > 0.3:
            sandy += 1
    return sandy >= 4


def read_stones(window, level):
    shot = Shot(window)
    return {cell for cell in level.cells if has_stone(shot, *level.centre(cell))}


def read_board(window, level):
    # The pointer is drawn by the game itself: out of the way, or it hides a tile.
    subprocess.run(["xdotool", "mousemove", "--window", str(window), "795", "300"], check=True)
    shot = Shot(window)
    return {cell: tile_at(shot, *level.centre(cell)) for cell in level.cells}


def steady_board(window, level, tries=8):
    """A board that reads the same twice with most tiles known, or None. A cell may stay empty for
    good (nothing can fall into it), so a few unknown ones are allowed."""
    before = read_board(window, level)
    for _ in range(tries):
        time.sleep(0.3)
        now = read_board(window, level)
        unknown = sum(1 for kind in now.values() if kind == "?")
        if now == before and unknown * 4 <= len(now):
            return now
        before = now
    return None


def lines_through(board, cell):
    kind = board.get(cell)
    found = set()
    if kind == "?":
        return found
    for dc, dr in ((1, 0), (0, 1)):
        run = [cell]
        for step in (1, -1):
            c, r = cell
            while True:
                c, r = c + dc * step, r + dr * step
                if board.get((c, r)) != kind:
                    break
                run.append((c, r))
        if len(run) >= 3:
            found.update(run)
    return found


def best_move(board, stones, refused=()):
    best, best_score = None, -1
    for (c, r) in board:
        for other in ((c + 1, r), (c, r + 1)):
            if other not in board or board[other] == board[(c, r)] or "?" in (board[other], board[(c, r)]):
                continue
            if ((c, r), other) in refused:
                continue
            swapped = dict(board)
            swapped[(c, r)], swapped[other] = board[other], board[(c, r)]
            removed = lines_through(swapped, (c, r)) | lines_through(swapped, other)
            if not removed:
                continue
            score = 10 * len(removed & stones) + len(removed)
            if score > best_score:
                best, best_score = ((c, r), other), score
    return best


def click(window, x, y):
    subprocess.run(["xdotool", "mousemove", "--window", str(window), str(x), str(y), "sleep", "0.15", "click", "1"],
                   check=True)


def dismiss(window):
    """Closes a message window the way a player would: its OK answers to Enter."""
    subprocess.run(["xdotool", "key", "--window", str(window), "Return"], check=True)
    time.sleep(1.0)


def wait_for_level(log, count, seconds):
    """Waits until the log holds the given number of level starts (and restores)."""
    end = time.time() + seconds
    while time.time() < end:
        text = log_text(log)
        if text.count("Level started: ") + text.count("Level restored: ") >= count:
            return True
        time.sleep(0.3)
    return False


def trace(log, text):
    """What the bot saw and did, beside the log, for a look after a failed run."""
    with open(os.path.join(os.path.dirname(log), "bot_trace.txt"), "a", encoding="utf-8") as f:
        f.write(text + "\n")


def board_text(board, level):
    return "\n".join(" ".join(board.get((c, r), "-")[:4].ljust(4) for c in range(level.columns))
                     for r in range(level.rows))


def play(window, data, log, moves, timeout):
    completions = log_text(log).count("Level complete")
    level_file = running_level_file(log, data)
    if not level_file:
        print("board_bot: no level is running", file=sys.stderr)
        return 1
    level = Level(level_file)
    name = os.path.basename(level_file)
    made = 0
    last, last_move = None, None
    # Moves this board did not take: a tile was misread, or a window was in the way.
    refused, refused_on = set(), None
    end = time.time() + timeout
    while time.time() < end:
        if log_text(log).count("Level complete") > completions:
            print("board_bot: %s won in %d moves" % (name, made))
            return 0
        if moves is not None and made >= moves:
            return 0
        board = steady_board(window, level)
        if board is None or board == last:
            if board is not None:
                trace(log, "%s: move %s not taken" % (name, last_move))
                refused.add(last_move)
                refused_on = board
            # Something covers the board or the last move was not taken: a message window.
            dismiss(window)
            last = None
            continue
        if board != refused_on:
            refused.clear()
        stones = read_stones(window, level)
        move = best_move(board, stones or level.stones, refused)
        trace(log, "%s move %d: %s stones %s\n%s" % (name, made, move, sorted(stones), board_text(board, level)))
        if move is None:
            time.sleep(1.0)  # the board reshuffles itself
            continue
        for cell in move:
            click(window, *level.centre(cell))
            time.sleep(0.2)
        made += 1
        last, last_move = board, move
        time.sleep(1.2)
    with open(os.path.join(os.path.dirname(log), "bot_last.xwd"), "wb") as last_shot:
        subprocess.run(["xwd", "-id", str(window), "-silent"], stdout=last_shot, check=False)
    print("board_bot: time ran out after %d moves" % made, file=sys.stderr)
    return 1


def main():
    args = sys.argv[1:]
    if len(args) < 4 or args[0] not in ("play", "read"):
        print(__doc__, file=sys.stderr)
        return 2
    command, window, data, log = args[:4]
    options = dict(zip(args[4::2], args[5::2]))
    if command == "read":
        level_file = running_level_file(log, data)
        if not level_file:
            return 1
        level = Level(level_file)
        board = steady_board(window, level, tries=20)
        if board is None:
            return 1
        for r in range(level.rows):
            print(" ".join(board.get((c, r), ".") for c in range(level.columns)))
        return 0
    if "--level" in options and not wait_for_level(log, int(options["--level"]), 60):
        print("board_bot: level %s never started" % options["--level"], file=sys.stderr)
        return 1
    moves = int(options["--moves"]) if "--moves" in options else None
    return play(window, data, log, moves, float(options.get("--timeout", "240")))


if __name__ == "__main__":
    sys.exit(main())
