#!/usr/bin/env python3
"""Crash trials: a played run of the real game killed with SIGKILL at random moments.

Usage (from the repository's root, after `cmake --build --preset release`):

    python3 tools/crash_trials.py [--trials 10000] [--jobs 6] [--exe build/release/app/stretch-rescue]
                                  [--work DIR] [--seed N] [--restart-every 10] [--keep-failures]

A reference run (never killed) plays the scripted run to its end with `--trace`, which records every
save the game writes ({"save": {...}}) and every analytics event, in order. Each trial then runs the
same script on a fresh data folder, watches the folder with inotify, and kills the game after a random
delay within nine tenths of a run's length (timed with --jobs runs at once). Every renaming onto
save.json is one completed save, so after the kill the tool knows how many saves had completed (n) and
checks:

  - save.json is whole JSON equal to save n of the reference (none when n is 0): the last one completed,
    never a torn one nor the one being written at the kill;
  - every line of events.log is a whole JSON line, the file ends with a newline, and its events are the
    first events of the reference run, in order (no line torn, glued, lost in the middle or repeated);
  - at most one temporary file (*.tmp) and no file set aside as bad;
  - every --restart-every'th trial starts the game again on the folder: it must load without an error.

The played run opens the settings and presses its two switches 80 times (each press saves twice),
closes them, taps PLAY and holds until the level is won (three stars, each saved): 164 saves and two
analytics sends in 1110 frames. The script is written into the work folder (input.txt). Prints the
number of trials, where the kills fell, and every failure; exits 1 when any trial failed. Failed
trials' folders are kept under the work folder with --keep-failures.
"""

import argparse
import concurrent.futures
import ctypes
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

FRAMES = 1110
IN_MOVED_TO = 0x00000080
IN_CREATE = 0x00000100
IN_NONBLOCK = 0o4000
ENV = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")


def played_script():
    """Screen pixels of a 540x960 screen, origin bottom-left (the UI canvas is 1080x1920)."""
    lines = ["# open the settings", "90 down 55 895", "92 up", "# each switch press saves"]
    frame = 100
    for press in range(80):
        y = 605 if press % 2 == 0 else 515  # vibration, music
        lines += [f"{frame} down 397 {y}", f"{frame + 2} up"]
        frame += 6
    lines += ["# close the settings, play, hold to pull back", f"{frame} down 440 745", f"{frame + 2} up"]
    frame += 40
    lines += [f"{frame} down 270 200", f"{frame + 2} up", f"{frame + 200} down 270 300"]
    return "\n".join(lines) + "\n"


class Inotify:
    """Counts renames onto save.json in one folder. Creations are watched too: the kernel merges an event
    with an identical one just before it, and each save creates its temporary file between two renames."""

    libc = ctypes.CDLL("libc.so.6", use_errno=True)

    def __init__(self, folder):
        self.fd = self.libc.inotify_init1(IN_NONBLOCK)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), IN_MOVED_TO | IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")

    def saves(self):
        count = 0
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                return count
            offset = 0
            while offset < len(data):
                _, mask, _, length = struct.unpack_from("iIII", data, offset)
                name = data[offset + 16:offset + 16 + length].rstrip(b"\0")
                count += bool(mask & IN_MOVED_TO) and name == b"save.json"
                offset += 16 + length

    def close(self):
        os.close(self.fd)


def run_game(args, data, extra=(), frames=FRAMES):
    command = [args.exe, "--headless", "--frames", str(frames), "--data-dir", data,
               "--input", os.path.join(args.work, "input.txt"), *extra]
    return subprocess.Popen(command, env=ENV, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def timed_run(args, data, extra=()):
    start = time.monotonic()
    if run_game(args, data, extra).wait() != 0:
        sys.exit("a reference run failed")
    return time.monotonic() - start


def reference(args):
    """The saves and events of a whole run, and how long a run takes with --jobs of them at once."""
    trace = os.path.join(args.work, "reference.jsonl")
    timed_run(args, os.path.join(args.work, "reference"), ["--trace", trace])
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        folders = [os.path.join(args.work, f"timing-{n}") for n in range(args.jobs)]
        lengths = sorted(pool.map(lambda folder: timed_run(args, folder), folders))
    saves, events = [], []
    with open(trace) as lines:
        for line in lines:
            entry = json.loads(line)
            if "save" in entry:
                saves.append(entry["save"])
            elif "event" in entry:
                events.append((entry["event"], entry["payload"]))
    return saves, events, lengths[len(lengths) // 2]


def check_save(data, saves, completed):
    path = os.path.join(data, "save.json")
    if not os.path.lexists(path):
        return [] if completed == 0 else [f"no save.json after {completed} saves"]
    if completed == 0:
        return ["a save.json before any save completed"]
    try:
        with open(path) as f:
            state = json.load(f)
    except ValueError as e:
        return [f"save.json is not whole JSON ({e})"]
    if state != saves[completed - 1]:
        near = [i + 1 for i, s in enumerate(saves) if s == state]
        return [f"save.json is not save {completed} of the reference (it matches saves {near[:5]})"]
    return []


def check_events(data, events):
    path = os.path.join(data, "events.log")
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        text = f.read()
    if text and not text.endswith(b"\n"):
        return ["events.log ends in a torn line"]
    seen = []
    for number, line in enumerate(text.splitlines(), 1):
        try:
            entry = json.loads(line)
            seen.append((entry["event"], entry["payload"]))
        except (ValueError, KeyError):
            return [f"events.log line {number} is not a whole event: {line[:80]!r}"]
    if seen != events[:len(seen)]:
        return ["events.log does not hold the reference's first events in order"]
    return []


def check_files(data):
    names = os.listdir(data) if os.path.isdir(data) else []
    problems = []
    if sum(name.endswith(".tmp") for name in names) > 1:
        problems.append(f"more than one temporary file: {sorted(names)}")
    if any(".bad-" in name for name in names):
        problems.append(f"a file was set aside as bad: {sorted(names)}")
    return problems


def check_restart(args, data):
    trace = data + "-restart.jsonl"
    process = run_game(args, data, ["--trace", trace], frames=3)
    if process.wait() != 0:
        return [f"the restart exited {process.returncode}"]
    with open(trace) as lines:
        errors = [json.loads(l)["text"] for l in lines if '"log":"error"' in l]
    return [f"the restart logged: {errors[0][:160]}"] if errors else []


def trial(args, number, saves, events, length):
    rng = random.Random(args.seed * 1000003 + number)
    data = os.path.join(args.work, f"trial-{number}")
    os.makedirs(data)
    watch = Inotify(data)
    try:
        process = run_game(args, data)
        time.sleep(rng.uniform(0, 0.9 * length))
        process.send_signal(signal.SIGKILL)
        process.wait()
        completed = watch.saves()
    finally:
        watch.close()
    finished = process.returncode == 0
    problems = check_save(data, saves, completed) + check_events(data, events) + check_files(data)
    if not problems and args.restart_every and number % args.restart_every == 0:
        problems += check_restart(args, data)
    if not problems or not args.keep_failures:
        shutil.rmtree(data, ignore_errors=True)
    for leftover in (data + "-restart.jsonl",):
        if os.path.exists(leftover):
            os.remove(leftover)
    return number, completed, finished, problems


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--trials", type=int, default=10000)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--exe", default=os.path.join(root, "build", "release", "app", "stretch-rescue"))
    parser.add_argument("--work", help="working folder (default: a new temporary one, removed at the end)")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--restart-every", type=int, default=10)
    parser.add_argument("--keep-failures", action="store_true")
    args = parser.parse_args()
    own_work = args.work is None
    args.work = os.path.abspath(args.work or tempfile.mkdtemp(prefix="sr-crash-"))
    os.makedirs(args.work, exist_ok=True)
    with open(os.path.join(args.work, "input.txt"), "w") as f:
        f.write(played_script())

    saves, events, length = reference(args)
    print(f"reference: {len(saves)} saves, {len(events)} events, {length:.2f} s a run", flush=True)
    lock = threading.Lock()
    completed_counts, failures, finished = [], [], 0
    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        futures = [pool.submit(trial, args, n, saves, events, length) for n in range(1, args.trials + 1)]
        for done, future in enumerate(concurrent.futures.as_completed(futures), 1):
            number, completed, ended, problems = future.result()
            with lock:
                completed_counts.append(completed)
                finished += ended
                failures += [(number, p) for p in problems]
            if done % 500 == 0:
                print(f"{done} trials, {len(failures)} failures, {time.monotonic() - start:.0f} s", flush=True)

    counts = sorted(completed_counts)
    print(f"trials: {len(counts)}; failures: {len(failures)}; {time.monotonic() - start:.0f} s")
    print(f"killed before the first save completed: {counts.count(0)}; after all {len(saves)} saves: "
          f"{counts.count(len(saves))} (of which the run had ended: {finished})")
    print(f"saves completed at the kill: median {counts[len(counts) // 2]}, "
          f"distinct counts seen {len(set(counts))} of {len(saves) + 1}")
    for number, problem in failures[:50]:
        print(f"trial {number}: {problem}")
    if own_work and not (failures and args.keep_failures):
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
