#!/usr/bin/env python3
"""Draws the game's generated pictures. The store's skin pictures
(assets/store/pictures/<name>.png, 64x64) come from the skin data: the body's outline by its
mesh and stretch (a rounded column, a ball or a box) in the skin's colour with the character's
eyes on its top, and dots of the trail's colour behind it for skins that leave one. Beside them:
the burst a skin button shows when its skin is bought (assets/ui/store/bought_burst.png), the
"+1" that rises from a collected piece (assets/vfx/plus_one.png), and the door's lamp, a padlock
while the pieces are too few and an up arrow once they are enough (assets/rooms/skin/lamp_*.png),
so that shape and not colour alone tells the two apart. Run from the source tree after changing
a skin: tools/pictures/draw_pictures.py
"""
import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ASSETS = ROOT / "assets"
SIZE = 64


def hex_colour(text):
    text = text.lstrip("#")
    vals = [int(text[i:i + 2], 16) / 255 for i in range(0, len(text), 2)]
    return vals + [1.0] * (4 - len(vals))


def write_png(path, pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def inside_body(mesh, x, y, w, h):
    """Whether (x, y), relative to the body's centre, lies in its outline of half-size w, h."""
    if mesh == "Sphere":
        return (x / w) ** 2 + (y / h) ** 2 <= 1
    r = w * (0.25 if mesh == "Cube" else 0.6)  # corner radius: a box is squarer than a column
    dx, dy = max(abs(x) - (w - r), 0), max(abs(y) - (h - r), 0)
    return dx * dx + dy * dy <= r * r


def draw(skin, material):
    mesh = skin.get("bodyMesh", "Cylinder")
    stretch = skin.get("bodyScale", [1, 1, 1])
    colour = hex_colour(material["color"])
    trail = hex_colour(skin["trailColor"]) if "trailColor" in skin else None
    w = 20 * min(stretch[0], 1.3)
    h = 20 * min(max(stretch[1], stretch[2]), 1.3)  # the play view sees depth as height
    cx, cy = 32, 32 - (4 if trail else 0)
    eyes = [(cx - 7, cy - h * 0.25), (cx + 7, cy - h * 0.25)]
    pixels = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            x, y = px + 0.5, py + 0.5
            out = (0, 0, 0, 0)
            if trail:
                for i, (tx, ty, tr) in enumerate([(cx - 12, 58, 3.2), (cx, 60, 2.6), (cx + 12, 58, 3.2)]):
                    if math.hypot(x - tx, y - ty) <= tr:
                        out = tuple(round(c * 255) for c in trail[:3]) + (round(255 * trail[3]),)
            if inside_body(mesh, x - cx, y - cy, w + 2, h + 2):
                out = (40, 36, 50, 255)  # outline
            if inside_body(mesh, x - cx, y - cy, w, h):
                shade = 1.0 - 0.18 * max(0.0, (y - cy) / h)
                out = tuple(round(255 * min(1, c * shade)) for c in colour[:3]) + (255,)
            for ex, ey in eyes:
                d = math.hypot(x - ex, y - ey)
                if d <= 5:
                    out = (255, 255, 255, 255)
                if math.hypot(x - ex, y - ey - 1.2) <= 2.4:
                    out = (30, 30, 42, 255)
            row.append(out)
        pixels.append(row)
    return pixels


def draw_burst(size=128, rays=12):
    """Golden rays around a soft glow, fading out towards the edge."""
    pixels = []
    c = size / 2
    for py in range(size):
        row = []
        for px in range(size):
            x, y = px + 0.5 - c, py + 0.5 - c
            r = math.hypot(x, y) / c
            ray = max(0.0, math.cos(math.atan2(y, x) * rays / 2)) ** 6
            a = max(0.0, 1 - r) * (0.35 + 0.65 * ray) if r < 1 else 0
            row.append((255, 214, 90, round(255 * min(1, a * 1.6))))
        pixels.append(row)
    return pixels


def draw_mask(size, inside, fill, outline=(40, 36, 50, 255), border=3):
    """A shape given by `inside(x, y)` (pixel centres), filled, with a dark outline around it."""
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            x, y = px + 0.5, py + 0.5
            if inside(x, y):
                row.append(fill)
            elif any(inside(x + dx, y + dy) for dx in (-border, 0, border) for dy in (-border, 0, border)):
                row.append(outline)
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def in_box(x, y, x0, y0, x1, y1):
    return x0 <= x < x1 and y0 <= y < y1


def plus_one(x, y):
    plus = in_box(x, y, 6, 28, 30, 36) or in_box(x, y, 14, 20, 22, 44)
    one = in_box(x, y, 40, 12, 48, 52) or in_box(x, y, 33, 44, 55, 52) or (
        33 <= x < 41 and 12 <= y < 22 and (x - 33) + (y - 12) >= 6)
    return plus or one


def padlock(x, y):
    body = in_box(x, y, 16, 30, 48, 54)
    ring = 9 <= math.hypot(x - 32, y - 28) <= 14 and y < 30
    keyhole = math.hypot(x - 32, y - 40) < 3.5 or in_box(x, y, 30.5, 40, 33.5, 48)
    return (body or ring) and not keyhole


def up_arrow(x, y):
    head = y >= 8 and y < 34 and abs(x - 32) <= (y - 8) * 0.9
    shaft = in_box(x, y, 25, 33, 39, 56)
    return head or shaft


def main():
    database = json.loads((ASSETS / "store/skins_database.json").read_text())
    for ref in database["unlockables"]:
        skin_path = ASSETS / ref.removeprefix("asset:")
        skin = json.loads(skin_path.read_text())
        material = json.loads((ASSETS / skin["playerMaterial"].removeprefix("asset:")).read_text())
        picture = ASSETS / skin["storeSprite"].removeprefix("sprite:")
        write_png(picture, draw(skin, material))
        print(picture.relative_to(ROOT))
    for path, pixels in [
            ("ui/store/bought_burst.png", draw_burst()),
            ("vfx/plus_one.png", draw_mask(64, plus_one, (255, 255, 255, 255))),
            ("rooms/skin/lamp_waiting.png", draw_mask(64, padlock, (150, 146, 160, 255))),
            ("rooms/skin/lamp_ready.png", draw_mask(64, up_arrow, (255, 214, 0, 255)))]:
        write_png(ASSETS / path, pixels)
        print(path)


if __name__ == "__main__":
    main()
