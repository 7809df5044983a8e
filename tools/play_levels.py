#!/usr/bin/env python3
"""Plays the game with the bot and with the naive player (who only holds), headless, and prints the level
curve's tables in markdown: every normal template alone with each player, then levels 1 to 100 in turn with the
bot (bonus levels included). Needs a release build. Exits 1 when the bot did not win every level.

    python3 tools/play_levels.py [--exe PATH] [--jobs N] [--last N]
"""
import argparse
import concurrent.futures
import pathlib
import re
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
LINE = re.compile(r"level (\d+) template (\S+) (won|not-won) time ([\d.]+) hits (\d+) stars (-?\d+) coins (-?\d+)")


def play(exe, levels, style, data):
    arguments = [str(exe), "--headless", "--autoplay" + style, "--levels", levels, "--data-dir", str(data)]
    out = subprocess.run(arguments, capture_output=True, text=True, env={"SDL_AUDIODRIVER": "dummy"})
    return [m.groups() for m in LINE.finditer(out.stdout)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--exe", default=ROOT / "build/release/app/stretch-rescue")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--last", type=int, default=100)
    args = parser.parse_args()
    templates = sorted((ROOT / "content/templates/levels").glob("level_*.json"))
    numbers = [int(t.stem.split("_")[1]) for t in templates]
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = {(n, style): pool.submit(play, args.exe, f"{n}-{n}", style, pathlib.Path(scratch) / f"{n}{style}")
                for n in numbers for style in ("", "=hold")}
        full = pool.submit(play, args.exe, f"1-{args.last}", "", pathlib.Path(scratch) / "full")
        print("| template | bot | bot time s | bot hits | bot stars | naive | naive time s | naive hits |")
        print("| --- | --- | --- | --- | --- | --- | --- | --- |")
        clean = hit = 0
        for n in numbers:
            bot, naive = runs[(n, "")].result(), runs[(n, "=hold")].result()
            if not bot or not naive:
                print(f"| level_{n:02d} | (no line) | | | | | | |")
                continue
            b, h = bot[0], naive[0]
            clean += b[2] == "won" and b[4] == "0"
            hit += n >= 4 and int(h[4]) > 0
            print(f"| {b[1]} | {b[2]} | {b[3]} | {b[4]} | {b[5]} | {h[2]} | {h[3]} | {h[4]} |")
        later = len([n for n in numbers if n >= 4])
        print(f"\nThe bot won {clean} of {len(numbers)} templates without a hit; "
              f"the naive player was hit on {hit} of the {later} from level 4 on.\n")
        lines = full.result()
        won = [l for l in lines if l[2] == "won"]
        print(f"Levels 1 to {args.last} with the bot: {len(won)} of {len(lines)} level runs won, "
              f"{sum(int(l[4]) == 0 for l in won)} without a hit.")
        for l in lines:
            if l[2] != "won" or l[4] != "0":
                print(f"- level {l[0]} ({l[1]}): {l[2]}, {l[4]} hits")
    # A bonus level's way on recreates the ordinary level of its number: a number may have two lines.
    return 0 if lines and len(won) == len(lines) and int(lines[-1][0]) == args.last else 1


if __name__ == "__main__":
    sys.exit(main())
