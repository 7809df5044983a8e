#!/usr/bin/env python3
"""Takes the README's screenshots of the interface with the real program, driven by taps and keys.

Run from the repository's root after a release build:
    python3 tools/take_screenshots.py [OUT_DIR] [WxH ...]
OUT_DIR defaults to docs/screens; sizes default to 540x960 and 1080x2340. Each screen is a fresh run on a
throwaway data folder, rendered offscreen.
"""
import os
import shutil
import subprocess
import sys
import tempfile

EXE = os.path.join("build", "release", "app", "stretch-rescue")

# Points on the 540x960 screen, with the edge their control is anchored to: b(ottom), t(op) or c(entre).
PLAY = (270, 200, "b")
SETTINGS = (55, 895, "t")
RESTART = (55, 895, "t")
SHOP = (45, 605, "c")
GET_COINS = (270, 225, "c")
HOLD = (270, 300, "b")

# name: (events as (frame, action, point or key), frame of the picture)
SCREENS = {
    "menu": ([], 60),
    "play": ([(90, "down", PLAY), (92, "up", PLAY)], 330),
    "win": ([(90, "down", PLAY), (92, "up", PLAY), (300, "down", HOLD), (700, "up", None)], 730),
    "fail": ([(60, "key", "f")], 130),
    "interstitial": ([(90, "down", PLAY), (92, "up", PLAY), (330, "down", RESTART), (332, "up", None)], 420),
    "shop": ([(60, "down", SHOP), (62, "up", None)], 100),
    "starbuy": ([(60, "down", SHOP), (62, "up", None), (120, "down", GET_COINS), (122, "up", None)], 170),
    "settings": ([(60, "down", SETTINGS), (62, "up", None)], 120),
}


def to_screen(point, width, height):
    x, y, anchor = point
    s = width / 540.0
    if anchor == "b":
        return x * s, y * s
    if anchor == "t":
        return x * s, height - (960 - y) * s
    return width / 2 + (x - 270) * s, height / 2 + (y - 480) * s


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
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join("docs", "screens")
    sizes = sys.argv[2:] or ["540x960", "1080x2340"]
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER=os.environ.get("SDL_VIDEODRIVER", "offscreen"))
    for size in sizes:
        width, height = (int(v) for v in size.split("x"))
        for name, (events, frame) in SCREENS.items():
            work = tempfile.mkdtemp(prefix="sr-screen-")
            try:
                with open(os.path.join(work, "input.txt"), "w") as f:
                    f.write(script(events, width, height))
                picture = os.path.join(out, f"{name}-{size}.png")
                subprocess.run([EXE, "--screenshot", picture, "--frames", str(frame), "--size", size, "--input",
                                os.path.join(work, "input.txt"), "--data-dir", os.path.join(work, "data")],
                               env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                print(picture)
            finally:
                shutil.rmtree(work)


if __name__ == "__main__":
    main()
