#!/usr/bin/env python3
"""Draws the interface's pictures: the shop's skin pictures (a child's bust in
each skin's colours) and the settings switch in its two positions.

Writes content/ui/skins/skin_NN.png and skin_unknown.png (a skin still to come,
as a silhouette; 128x128) and content/ui/switch_on.png, switch_off.png
(240x128), on a transparent background. Run from the
repository's root; the pictures are committed, so this is only needed when
they change.
"""
import os
import struct
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges

# (shirt, hair) colours per skin, in the price list's order.
SKINS = [
    ((0.20, 0.55, 0.95), (0.35, 0.22, 0.12)),
    ((0.95, 0.35, 0.40), (0.95, 0.80, 0.30)),
    ((0.30, 0.80, 0.45), (0.20, 0.15, 0.10)),
    ((1.00, 0.65, 0.15), (0.55, 0.30, 0.15)),
    ((0.60, 0.40, 0.90), (0.10, 0.10, 0.12)),
    ((0.15, 0.75, 0.80), (0.85, 0.45, 0.20)),
    ((0.95, 0.85, 0.20), (0.30, 0.20, 0.10)),
    ((0.90, 0.45, 0.75), (0.95, 0.90, 0.60)),
    ((0.35, 0.35, 0.40), (0.80, 0.20, 0.20)),
    ((0.55, 0.75, 0.25), (0.40, 0.25, 0.55)),
    ((1.00, 0.80, 0.10), (1.00, 0.95, 0.60)),
    ((0.10, 0.10, 0.12), (0.95, 0.95, 0.95)),
    ((0.85, 0.10, 0.15), (0.10, 0.10, 0.12)),
    ((0.25, 0.90, 0.95), (0.25, 0.90, 0.95)),
    ((0.95, 0.95, 0.95), (0.90, 0.70, 0.20)),
]
SKIN_TONE = (1.00, 0.82, 0.66)
EYES = (0.15, 0.12, 0.12)


def inside_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def inside_rounded(x, y, x0, y0, x1, y1, r):
    nx = min(max(x, x0 + r), x1 - r)
    ny = min(max(y, y0 + r), y1 - r)
    return x0 <= x <= x1 and y0 <= y <= y1 and (x - nx) ** 2 + (y - ny) ** 2 <= r * r


def colour_at(x, y, shirt, hair):
    """The colour of one sample (y down), or None for the background."""
    if inside_circle(x, y, 52, 58, 5) or inside_circle(x, y, 76, 58, 5):
        return EYES
    if inside_circle(x, y, 64, 56, 30):
        # Hair covers the top of the head.
        return hair if y < 42 or (y < 50 and abs(x - 64) > 22) else SKIN_TONE
    if inside_rounded(x, y, 26, 86, 102, 140, 22):
        return shirt
    return None


def silhouette_at(x, y):
    """The bust's outline in one colour, without a face."""
    if inside_circle(x, y, 64, 56, 30) or inside_rounded(x, y, 26, 86, 102, 140, 22):
        return (0.45, 0.48, 0.58)
    return None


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
    folder = os.path.join("content", "ui", "skins")
    os.makedirs(folder, exist_ok=True)
    for index, (shirt, hair) in enumerate(SKINS):
        write(os.path.join(folder, "skin_%02d.png" % index), SIZE, SIZE,
              lambda x, y: colour_at(x, y, shirt, hair))
    write(os.path.join(folder, "skin_unknown.png"), SIZE, SIZE, silhouette_at)
    for on in (True, False):
        write(os.path.join("content", "ui", "switch_%s.png" % ("on" if on else "off")), 240, 128,
              lambda x, y: switch_colour_at(x, y, on))


if __name__ == "__main__":
    main()
