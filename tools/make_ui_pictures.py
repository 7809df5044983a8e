#!/usr/bin/env python3
"""Draws the settings switch in its two positions: content/ui/switch_on.png and
switch_off.png (240x128), on a transparent background. Run from the
repository's root; the pictures are committed, so this is only needed when
they change. (The shop's skin pictures are rendered from the child's models by
the stretch-rescue-skin-pictures program instead.)
"""
import os
import struct
import zlib

SAMPLES = 4  # per axis, for smooth edges

def inside_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_rounded(x, y, x0, y0, x1, y1, r):
    nx = min(max(x, x0 + r), x1 - r)
    ny = min(max(y, y0 + r), y1 - r)
    return x0 <= x <= x1 and y0 <= y <= y1 and (x - nx) ** 2 + (y - ny) ** 2 <= r * r


def switch_colour_at(x, y, on):
    """The switch: a pill, green when on, grey when off, with its knob at that end."""
    knob_x = 176 if on else 64
    if inside_circle(x, y, knob_x, 64, 46):
        return (1.0, 1.0, 1.0)
    if inside_rounded(x, y, 4, 4, 236, 124, 60):
        return (0.30, 0.78, 0.47) if on else (0.76, 0.78, 0.83)
    return None


def render(width, height, colour):
    rows = []
    for py in range(height):
        row = bytearray([0])  # PNG filter: none
        for px in range(width):
            total = [0.0, 0.0, 0.0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c:
                        hits += 1
                        for i in range(3):
                            total[i] += c[i]
            if hits:
                row += bytes(int(255 * total[i] / hits + 0.5) for i in range(3))
                row.append(int(255 * hits / SAMPLES ** 2 + 0.5))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def write(path, width, height, colour):
    with open(path, "wb") as out:
        out.write(png(width, height, render(width, height, colour)))


def main():
    for on in (True, False):
        write(os.path.join("content", "ui", "switch_%s.png" % ("on" if on else "off")), 240, 128,
              lambda x, y: switch_colour_at(x, y, on))


if __name__ == "__main__":
    main()
