#!/usr/bin/env python3
"""Times the game side by side with a comparable Godot 3 scene, in interleaved rounds.

Run from the repository's root after a release build:
    python3 bench/compare_with_peer.py PEER_DIR [--rounds N] [--long] [--out FILE]
PEER_DIR is the peer scene's folder (a Godot 3 project that prints its frame times). Debian's godot3, Xvfb and
GNU time are installed with apt-get when missing. Each round runs every case of ours and of the peer once, one
after the other, so that a load on the machine falls on both alike; the table gives the min and the median over
the rounds of each figure. --long adds a 10,000-frame screenshot run (once, not per round).

Ours plays level 20 with the hold script: play is tapped once the menu is up, then the finger holds.
Frame times are wall-clock per frame from --stats, after the first 60 frames, over 1,200 frames, like the peer's.
"""
import argparse
import csv
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

EXE = os.path.join("build", "release", "app", "stretch-rescue")
WARMUP = 60
LEVEL = 20


def need(program, package):
    if shutil.which(program):
        return
    print(f"installing {package} for {program}", file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", package], check=True)


def timed(command, env=None, cwd=None):
    """Runs under GNU time; gives (seconds of wall time, peak resident MB, stdout)."""
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-f", "PEAK_KB %M"] + command, env=env, cwd=cwd,
                          capture_output=True, text=True)
    seconds = time.perf_counter() - start
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    peak = re.findall(r"PEAK_KB (\d+)", done.stderr)
    return seconds, int(peak[-1]) / 1024.0 if peak else float("nan"), done.stdout


def xvfb(width, height):
    return ["xvfb-run", "-a", "-s", f"-screen 0 {width}x{height}x24"]


class Ours:
    def fresh_data(self):
        shutil.rmtree(self.data, ignore_errors=True)
        os.makedirs(self.data)
        with open(os.path.join(self.data, "save.json"), "w") as f:
            json.dump({"level": LEVEL}, f)

    def script(self, width, height):
        # Play sits at (270, 200) on the 540x960 screen, anchored to the bottom; the hold anywhere below the top.
        s = width / 540.0
        path = os.path.join(self.work, f"hold-{width}x{height}.txt")
        with open(path, "w") as f:
            f.write(f"90 down {270 * s:.0f} {200 * s:.0f}\n92 up\n300 down {270 * s:.0f} {300 * s:.0f}\n")
        return path

    def __init__(self, work, measured):
        self.work = work
        self.data = os.path.join(work, "data")
        self.measured = measured

    def run(self, mode, width=540, height=960, frames=None, msaa=None):
        frames = frames or WARMUP + self.measured
        self.fresh_data()
        stats = os.path.join(self.work, "stats.csv")
        command = [os.path.abspath(EXE), "--frames", str(frames), "--size", f"{width}x{height}",
                   "--data-dir", self.data, "--input", self.script(width, height), "--stats", stats]
        env = dict(os.environ)
        if msaa is not None:
            command += ["--msaa", str(msaa)]
        if mode == "window":
            command = xvfb(width, height) + command
        elif mode == "headless":
            command += ["--headless"]
        else:
            command += ["--screenshot", os.path.join(self.work, "shot.png")]
            env["SDL_VIDEODRIVER"] = "offscreen"
        seconds, peak, _ = timed(command, env=env)
        with open(stats) as f:
            rows = list(csv.DictReader(f))
        return seconds, peak, rows


def spread(values, share):
    values = sorted(values)
    return values[min(int(share * len(values)), len(values) - 1)]


def frame_figures(rows, columns):
    measured = rows[WARMUP:] if len(rows) > WARMUP else rows
    values = [sum(float(r[c]) for c in columns) for r in measured]
    return spread(values, 0.5), spread(values, 0.99), max(values)


class Peer:
    def __init__(self, folder, work):
        self.copy = os.path.join(work, "peer")
        shutil.copytree(folder, self.copy)

    def run(self, width=540, height=960):
        command = xvfb(width, height) + ["godot3", "--path", self.copy]
        if (width, height) != (540, 960):
            command += ["--resolution", f"{width}x{height}"]
        seconds, peak, out = timed(command)
        figures = {"peak": peak}
        m = re.search(r"frame_us median (\d+) p99 (\d+) max (\d+)", out)
        if not m:
            raise RuntimeError("the peer printed no frame times:\n" + out[-2000:])
        figures["median"], figures["p99"], figures["worst"] = (int(v) / 1000.0 for v in m.groups())
        m = re.search(r"first_frame_ms (\d+)", out)
        figures["first"] = float(m.group(1)) if m else float("nan")
        m = re.search(r"physics_ms ([\d.]+)", out)
        figures["physics"] = float(m.group(1)) if m else float("nan")
        return figures


def first_frame(ours):
    ours.fresh_data()
    shot = os.path.join(ours.work, "first.png")
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
    seconds, _, _ = timed([os.path.abspath(EXE), "--screenshot", shot, "--frames", "1", "--data-dir", ours.data],
                          env=env)
    return seconds * 1000.0


def one_round(ours, peer, figures, samples):
    def add(name, value):
        figures.setdefault(name, []).append(value)

    add("first frame, ours (ms)", first_frame(ours))
    p = peer.run()
    add("first frame, peer (ms)", p["first"])
    add("window 540x960 median, peer (ms)", p["median"])
    add("window 540x960 p99, peer (ms)", p["p99"])
    add("window 540x960 peak memory, peer (MB)", p["peak"])
    add("peer physics step (ms)", p["physics"])
    for msaa in samples:
        _, peak, rows = ours.run("window", msaa=msaa)
        median, p99, _ = frame_figures(rows, ["frame_ms"])
        add(f"window 540x960 median, ours msaa {msaa} (ms)", median)
        add(f"window 540x960 p99, ours msaa {msaa} (ms)", p99)
        add(f"window 540x960 peak memory, ours msaa {msaa} (MB)", peak)
    p = peer.run(1080, 1920)
    add("window 1080x1920 median, peer (ms)", p["median"])
    add("window 1080x1920 p99, peer (ms)", p["p99"])
    for msaa in samples:
        _, _, rows = ours.run("window", 1080, 1920, msaa=msaa)
        median, p99, _ = frame_figures(rows, ["frame_ms"])
        add(f"window 1080x1920 median, ours msaa {msaa} (ms)", median)
        add(f"window 1080x1920 p99, ours msaa {msaa} (ms)", p99)
    _, peak, _ = ours.run("screenshot", frames=600)
    add("screenshot 600 frames peak memory, ours (MB)", peak)
    _, _, rows = ours.run("headless", frames=1500)
    median, p99, worst = frame_figures(rows, ["logic_ms", "physics_ms"])
    add("logic+physics median, ours headless (ms)", median)
    add("logic+physics p99, ours headless (ms)", p99)
    add("logic+physics worst, ours headless (ms)", worst)


def stripped_size(path, work):
    copy = os.path.join(work, "stripped")
    shutil.copy(path, copy)
    subprocess.run(["strip", copy], check=True)
    return os.path.getsize(copy) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("peer", help="the peer scene's folder")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--long", action="store_true", help="also a 10,000-frame screenshot run")
    parser.add_argument("--out", help="also write the figures of every round here (JSON)")
    parser.add_argument("--measured", type=int, default=1200,
                        help="frames of ours measured after the first 60 (the peer always measures 1,200)")
    parser.add_argument("--msaa", default="0,2,4", help="the sample counts of ours to time in a window")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.peer, "project.godot")):
        sys.exit(f"{args.peer}: no project.godot there")
    if not os.access(EXE, os.X_OK):
        sys.exit(f"{EXE}: build the release first (cmake --build --preset release)")
    need("godot3", "godot3")
    need("xvfb-run", "xvfb")
    if not os.access("/usr/bin/time", os.X_OK):
        need("/usr/bin/time", "time")
    with tempfile.TemporaryDirectory() as work:
        ours, peer = Ours(work, args.measured), Peer(args.peer, work)
        samples = [int(m) for m in args.msaa.split(",")]
        figures = {}
        load_before = os.getloadavg()[0]
        for r in range(args.rounds):
            print(f"round {r + 1} of {args.rounds}", file=sys.stderr)
            one_round(ours, peer, figures, samples)
        if args.long:
            _, peak, _ = ours.run("screenshot", frames=10000)
            figures["screenshot 10,000 frames peak memory, ours (MB)"] = [peak]
        figures["stripped executable, ours (MB)"] = [stripped_size(EXE, work)]
        figures["stripped executable, peer (MB)"] = [stripped_size(shutil.which("godot3"), work)]
        load = os.getloadavg()[0]
    print(f"| figure | min | median | rounds |\n|---|---|---|---|")
    for name, values in figures.items():
        print(f"| {name} | {min(values):.3f} | {statistics.median(values):.3f} | {len(values)} |")
    print(f"\nload average (1 min): {load_before:.1f} before, {load:.1f} at the end, on {os.cpu_count()} cores")
    if args.out:
        with open(args.out, "w") as f:
            json.dump(figures, f, indent=1)


if __name__ == "__main__":
    main()
