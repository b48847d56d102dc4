"""Writes the card reveal's treasure pot pictures, closed (Image_Treasure_2) and open with its light
(Image_Treasure_3), as RGBA PNGs drawn from a few shapes with smooth edges; no library needed.

    scripts/treasure_pictures.py            # writes under resources/
    scripts/treasure_pictures.py --out DIR  # writes under DIR instead
"""

import math
import os
import struct
import zlib

from resource_writer import output_root

WIDTH, HEIGHT = 300, 250


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4)) + (alpha,)


# ---------------------------------------------------------------- distances (negative inside)

def ellipse(cx, cy, rx, ry):
    def d(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(px, py)
        if k == 0:
            return -min(rx, ry)
        return (k - 1.0) * k / math.hypot(px / rx, py / ry)
    return d, (cx - rx, cy - ry, cx + rx, cy + ry)


def rounded_box(cx, cy, w, h, r):
    def d(x, y):
        qx, qy = abs(x - cx) - w / 2 + r, abs(y - cy) - h / 2 + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d, (cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2)


def polygon(points):
    def d(x, y):
        best, inside = float("inf"), False
        for i, (ax, ay) in enumerate(points):
            bx, by = points[i - 1]
            ex, ey, wx, wy = bx - ax, by - ay, x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return d, (min(xs), min(ys), max(xs), max(ys))


def star(cx, cy, outer, inner, tips=5, turn=-math.pi / 2):
    points = []
    for i in range(tips * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / tips
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(points)


def above(shape, limit):
    """The part of a shape above a horizontal line."""
    d, (x0, y0, x1, y1) = shape
    return (lambda x, y: max(d(x, y), y - limit)), (x0, y0, x1, min(y1, limit))


# ---------------------------------------------------------------- painting

class Canvas:
    def __init__(self):
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(WIDTH * HEIGHT)]

    def fill(self, shape, colour, inset=0.0):
        """Paints the shape (shrunk by `inset`) over what is there; `colour` is a colour or a
        function of the pixel's height."""
        d, (x0, y0, x1, y1) = shape
        for y in range(max(0, int(y0) - 2), min(HEIGHT, int(y1) + 3)):
            c = colour(y) if callable(colour) else colour
            for x in range(max(0, int(x0) - 2), min(WIDTH, int(x1) + 3)):
                cover = 0.5 - (d(x + 0.5, y + 0.5) + inset)
                if cover <= 0:
                    continue
                a = min(cover, 1.0) * c[3]
                p = self.px[y * WIDTH + x]
                keep = 1.0 - a
                for i in range(3):
                    p[i] = c[i] * a + p[i] * keep
                p[3] = a + p[3] * keep

    def outlined(self, shape, fill, border, width):
        self.fill(shape, border)
        self.fill(shape, fill, width)

    def png(self):
        rows = []
        for y in range(HEIGHT):
            row = bytearray(b"\x00")
            for x in range(WIDTH):
                r, g, b, a = self.px[y * WIDTH + x]
                # Stored straight, not premultiplied.
                row += bytes(round(v / a * 255) if a > 0 else 0 for v in (r, g, b)) + bytes([round(a * 255)])
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
                chunk(b"IEND", b""))


OUTLINE = hex_colour("#5A300C")
GOLD = hex_colour("#F2C04A")


def body_gradient(y):
    t = max(0.0, min(1.0, (y - 64) / 172))
    top, bottom = hex_colour("#DDA040"), hex_colour("#9C5A1A")
    return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3)) + (1.0,)


def pot(canvas):
    canvas.fill(ellipse(150, 234, 112, 12), (0, 0, 0, 0.28))
    canvas.outlined(ellipse(150, 150, 124, 84), body_gradient, OUTLINE, 6)
    canvas.fill(ellipse(104, 128, 30, 16), (1, 1, 1, 0.32))
    canvas.outlined(star(150, 160, 32, 14), hex_colour("#FFE27A"), hex_colour("#A8621E"), 4)
    canvas.outlined(rounded_box(150, 84, 230, 30, 13), GOLD, OUTLINE, 5)


def closed_pot():
    canvas = Canvas()
    pot(canvas)
    canvas.outlined(above(ellipse(150, 74, 94, 50), 74), hex_colour("#C98A2E"), OUTLINE, 6)
    canvas.fill(ellipse(124, 50, 22, 9), (1, 1, 1, 0.3))
    canvas.outlined(ellipse(150, 22, 15, 15), GOLD, OUTLINE, 5)
    return canvas


def open_pot():
    canvas = Canvas()
    # The light pours out of the mouth, behind the pot's rim, and fades before the picture's edge.
    def ray(y):
        return hex_colour("#FFD23F", 0.65 * max(0.0, min(1.0, (y - 4) / 60)))
    for angle in (-62, -36, -12, 12, 36, 62):
        a, spread = math.radians(angle - 90), math.radians(7)
        tip = [(150 + 170 * math.cos(a + s), 70 + 170 * math.sin(a + s)) for s in (-spread, spread)]
        canvas.fill(polygon([(150, 70)] + tip), ray)
    canvas.fill(ellipse(150, 64, 104, 40), hex_colour("#FFE27A", 0.5))
    pot(canvas)
    canvas.outlined(ellipse(150, 68, 96, 18), GOLD, OUTLINE, 5)
    canvas.fill(ellipse(150, 69, 82, 11), hex_colour("#FFF6C8"))
    for x, y, r in ((52, 30, 13), (250, 22, 11), (214, 56, 8), (84, 8, 8)):
        canvas.fill(star(x, y, r, r * 0.32, 4), hex_colour("#FFFFFF", 0.95))
    return canvas


def main():
    root = output_root(__doc__)
    folder = os.path.join(root, "Images")
    os.makedirs(folder, exist_ok=True)
    for name, draw in (("Image_Treasure_2", closed_pot), ("Image_Treasure_3", open_pot)):
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(draw().png())


if __name__ == "__main__":
    main()
