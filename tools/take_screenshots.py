#!/usr/bin/env python3
"""Takes the README's screenshots of the interface with the real program, driven by taps and keys.

Run from the repository's root after a release build (SR_SCREENS=name,name takes only those):
    python3 tools/take_screenshots.py [OUT_DIR] [WxH ...]
OUT_DIR defaults to docs/screens; sizes default to 540x960 and 1080x2340, and any portrait or landscape size
works (taps follow the controls' anchors on the expanding canvas). Each screen is a fresh run on a throwaway
data folder, rendered offscreen.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

EXE = os.path.join("build", "release", "app", "stretch-rescue")

# Points on the 540x960 screen, each with the side of the screen its control keeps its distance to: across,
# l(eft), c(entre) or r(ight), and up, b(ottom), c(entre) or t(op), as the controls' anchors in the game scene
# have it; "ff" puts a point at the same fraction of any screen (a drag, which the game measures in screen
# widths). The game's canvas expands to fit the screen, so its scale is the smaller of the two ratios to
# 540x960; the test ad's canvas (a fourth member "w") keeps to the screen's width.
PLAY = (270, 200, "cb")
SETTINGS = (55, 895, "lt")
RESTART = (55, 895, "lt")
SHOP = (45, 605, "lc")
GET_COINS = (270, 185, "cc")
HOLD = (270, 300, "cb")
OPEN_NOW = (270, 290, "cc")
AD_CLOSE = (485, 905, "rt", "w")
NEXT = (270, 235, "cc")
SKIN_LEAVE = (270, 200, "cc")


def dressed(item):
    """A save with every skin owned and the given one worn."""
    return json.dumps({"itemByeList": [0] * 15, "item": item})


# From a save at level 3: win it, leave the skin window, PLAY the bonus level and steer it with one held drag
# (x in pixels of the 540-wide screen at each frame), along the line the end-to-end test plays.
STEER = [(1109, 285), (1117, 297), (1125, 309), (1133, 322), (1141, 346), (1149, 374), (1157, 387), (1165, 396),
         (1221, 363), (1229, 326), (1237, 290), (1245, 270), (1373, 264), (1381, 162), (1429, 225), (1437, 378),
         (1525, 362), (1533, 313), (1541, 273), (1549, 234), (1557, 194), (1565, 168), (1573, 200), (1581, 235),
         (1589, 275), (1597, 315), (1605, 354), (1613, 378), (1637, 372), (1645, 355), (1653, 337), (1661, 319),
         (1669, 302), (1677, 284), (1685, 270)]
BONUS = ([(90, "down", PLAY), (92, "up", None), (300, "down", HOLD), (840, "up", None), (880, "down", NEXT),
          (882, "up", None), (1010, "down", SKIN_LEAVE), (1012, "up", None), (1100, "down", PLAY), (1102, "up", None),
          (1108, "down", (270, 480, "ff"))] + [(f, "move", (x, 480, "ff")) for f, x in STEER] + [(1719, "up", None)])
LEVEL_3 = '{"level": 3, "coins": 18}'

# name: (events as (frame, action, point or key), frame of the picture[, the save file to start from])
SCREENS = {
    "menu": ([], 60),
    "play": ([(90, "down", PLAY), (92, "up", PLAY)], 330),
    "win": ([(90, "down", PLAY), (92, "up", PLAY), (300, "down", HOLD), (700, "up", None)], 730),
    "fail": ([(60, "key", "f")], 130),
    "interstitial": ([(90, "down", PLAY), (92, "up", PLAY), (330, "down", RESTART), (332, "up", None)], 420),
    "shop": ([(60, "down", SHOP), (62, "up", None)], 100),
    "starbuy": ([(60, "down", SHOP), (62, "up", None), (120, "down", GET_COINS), (122, "up", None)], 170),
    "settings": ([(60, "down", SETTINGS), (62, "up", None)], 120),
    # The skin window between levels (the developer key for the next level leads there at once).
    "skin": ([(60, "key", "right")], 550),
    "skin-full": ([(60, "key", "right")], 550, '{"skinProgress": 0.8}'),
    "skin-unlocked": ([(60, "key", "right"), (180, "down", OPEN_NOW), (182, "up", None), (810, "down", AD_CLOSE),
                       (812, "up", None)], 880),
    "child-wizard": ([(90, "down", PLAY), (92, "up", PLAY), (300, "down", HOLD)], 400, dressed(4)),
    "child-punk": ([(90, "down", PLAY), (92, "up", PLAY), (300, "down", HOLD)], 400, dressed(8)),
    "child-superhero": ([(90, "down", PLAY), (92, "up", PLAY), (300, "down", HOLD)], 400, dressed(11)),
    "bonus-menu": (BONUS, 1090, LEVEL_3),
    "bonus-run": (BONUS, 1443, LEVEL_3),
    "bonus-stars": (BONUS, 1760, LEVEL_3),
}


# Where each anchor letter sits along the screen's width or height.
ACROSS = {"l": 0.0, "c": 0.5, "r": 1.0}
UP = {"b": 0.0, "c": 0.5, "t": 1.0}


def place(value, share, length, reference, scale):
    """A coordinate on a screen `length` long, from one on the reference screen anchored at `share` of it."""
    if share is None:
        return value / reference * length
    return share * length + (value - share * reference) * scale


def to_screen(point, width, height):
    x, y, anchor, *canvas = point
    scale = width / 540.0 if canvas == ["w"] else min(width / 540.0, height / 960.0)
    across, up = anchor
    return (place(x, ACROSS.get(across), width, 540.0, scale), place(y, UP.get(up), height, 960.0, scale))


def script(events, width, height):
    lines = []
    for frame, action, arg in events:
        if action == "key":
            lines.append(f"{frame} key {arg}")
        elif action == "up":
            lines.append(f"{frame} up")
        else:
            x, y = to_screen(arg, width, height)
            lines.append(f"{frame} {action} {x:.0f} {y:.0f}")
    return "\n".join(lines) + "\n"


def main():
    args = sys.argv[1:]
    if any(a.startswith("-") for a in args):  # an option here would become the output folder's name
        print(__doc__.strip())
        sys.exit(0 if args[0] in ("-h", "--help") else 2)
    out = args[0] if args else os.path.join("docs", "screens")
    sizes = args[1:] or ["540x960", "1080x2340"]
    for size in sizes:
        if not re.fullmatch(r"[1-9][0-9]*x[1-9][0-9]*", size):
            sys.exit(f"take_screenshots.py: size {size!r} is not WIDTHxHEIGHT")
    only = os.environ.get("SR_SCREENS", "").split(",") if os.environ.get("SR_SCREENS") else None
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
    for size in sizes:
        width, height = (int(v) for v in size.split("x"))
        for name, (events, frame, *save) in SCREENS.items():
            if only and name not in only:
                continue
            work = tempfile.mkdtemp(prefix="sr-screen-")
            try:
                with open(os.path.join(work, "input.txt"), "w") as f:
                    f.write(script(events, width, height))
                if save:
                    os.makedirs(os.path.join(work, "data"))
                    with open(os.path.join(work, "data", "save.json"), "w") as f:
                        f.write(save[0])
                picture = os.path.join(out, f"{name}-{size}.png")
                subprocess.run([EXE, "--screenshot", picture, "--frames", str(frame), "--size", size, "--input",
                                os.path.join(work, "input.txt"), "--data-dir", os.path.join(work, "data")],
                               env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                print(picture)
            finally:
                shutil.rmtree(work)


if __name__ == "__main__":
    main()
