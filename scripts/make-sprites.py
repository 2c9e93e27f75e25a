#!/usr/bin/env python3
"""Draws the sprites that are pictures rather than placeholders: the d2 test's arrow, and the
tangram's sprites from the pieces' outlines (the same as the scene's colliders, in
src/scenes/TangramSceneAsset.cpp) and the stages of assets/TangramData/TangramData.json:

  D2/ArrowRight.png             the arrow that points at the mark to compare (to the right)

  Tangram/TangramPieceN.png     piece N in its colour, with a darker rim
  Tangram/TangramPieceN_OK.png  piece N locked on its place: lighter, with a white rim
  Tangram/TangramZoneN.png      the place of piece N: a dark see-through outline
  Tangram/new/NAME_C.png        a stage's finished picture, every piece on its place

Each piece's picture fills its rect (twice its reach about its pivot), as the scene sizes it.
Run from the repository's root: scripts/make-sprites.py
"""
import json
import math
import struct
import zlib


def triangle(leg):
    t = leg / 3.0
    return [(-t, -t), (2 * t, -t), (-t, 2 * t)]


SHAPES = {
    1: triangle(282.84), 2: triangle(282.84), 3: triangle(200.0),
    4: [(-70.71, -70.71), (70.71, -70.71), (70.71, 70.71), (-70.71, 70.71)],
    5: [(-150, -50), (50, -50), (150, 50), (-50, 50)],
    6: triangle(141.42), 7: triangle(141.42),
}
COLOURS = {1: (220, 60, 60), 2: (60, 110, 220), 3: (60, 180, 90), 4: (240, 200, 40),
           5: (150, 80, 200), 6: (240, 130, 40), 7: (40, 180, 190)}
# The sizes of the sprite files (kept as they were).
SIZES = {1: 284, 2: 284, 3: 200, 4: 142, 5: 300, 6: 142, 7: 142}


def inside(poly, x, y):
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def distance_to_edge(poly, x, y):
    best = 1e9
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % len(poly)]
        dx, dy = x2 - x1, y2 - y1
        t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(x - x1 - t * dx, y - y1 - t * dy))
    return best


def render(size, polys, rim=0.0, samples=3, height=None):
    """polys: [(points in pixels, y down), fill rgba, rim rgba]; later ones lie above."""
    rows = []
    for py in range(height or size):
        row = bytearray()
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    y = py + (sy + 0.5) / samples
                    colour = (0, 0, 0, 0)
                    for points, fill, edge in polys:
                        if inside(points, x, y):
                            colour = edge if rim and distance_to_edge(points, x, y) < rim else fill
                    a = colour[3] / 255.0
                    for c in range(3):
                        acc[c] += colour[c] * a
                    acc[3] += a
            n = samples * samples
            a = acc[3] / n
            rgb = [int(round(acc[c] / acc[3])) if acc[3] else 0 for c in range(3)]
            row += bytes(rgb + [int(round(a * 255))])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0]) // 4
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def to_pixels(points, size, reach):
    return [((x + reach) / (2 * reach) * size, (reach - y) / (2 * reach) * size) for x, y in points]


def darker(c):
    return tuple(int(v * 0.6) for v in c)


def lighter(c):
    return tuple(int(v + (255 - v) * 0.45) for v in c)


def main():
    arrow = [(10, 38), (130, 38), (130, 10), (190, 50), (130, 90), (130, 62), (10, 62)]
    write_png("assets/D2/ArrowRight.png", render(200, [(arrow, (255, 255, 255, 255), None)], height=100))
    for n, shape in SHAPES.items():
        reach = max(max(abs(x), abs(y)) for x, y in shape)
        size = SIZES[n]
        points = to_pixels(shape, size, reach)
        colour = COLOURS[n]
        write_png("assets/Tangram/TangramPiece%d.png" % n,
                  render(size, [(points, colour + (255,), darker(colour) + (255,))], rim=size / 60))
        write_png("assets/Tangram/TangramPiece%d_OK.png" % n,
                  render(size, [(points, lighter(colour) + (255,), (255, 255, 255, 255))], rim=size / 40))
        write_png("assets/Tangram/TangramZone%d.png" % n,
                  render(size, [(points, (20, 25, 35, 150), (230, 230, 230, 230))], rim=size / 60))
    with open("assets/TangramData/TangramData.json") as f:
        stages = json.load(f)["Body"]
    for stage in stages:
        # The pieces on their places about the frame's centre (-450, 0), scaled into 140 pixels.
        placed = []
        for i in range(7):
            a = math.radians(stage["dropZoneRotateZ"][i])
            c, s = math.cos(a), math.sin(a)
            ox, oy = stage["dropZonePosX"][i] + 450, stage["dropZonePosY"][i]
            placed.append([(c * x - s * y + ox, s * x + c * y + oy) for x, y in SHAPES[i + 1]])
        reach = max(max(abs(x), abs(y)) for poly in placed for x, y in poly) * 1.05
        polys = [(to_pixels(poly, 140, reach), COLOURS[i + 1] + (255,), None) for i, poly in enumerate(placed)]
        write_png("assets/Tangram/new/%s_C.png" % stage["tangramFrameImage"], render(140, polys))


if __name__ == "__main__":
    main()
