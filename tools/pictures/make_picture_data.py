#!/usr/bin/env python3
"""Writes the clip-art metafiles and text-effect textures shipped in data/pictures.

Each picture is a few filled shapes, written both as an enhanced metafile and as a placeable
Windows metafile from one description, so that both players are exercised by the shipped set.
Run from anywhere: python3 tools/pictures/make_picture_data.py
"""
import math
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "pictures")


def colorref(r, g, b):
    return r | (g << 8) | (b << 16)


# --- Shapes: (kind, pen colour or None, brush colour, geometry) in a 200 x 200 picture ---

def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        pts.append((round(cx + radius * math.cos(angle)), round(cy + radius * math.sin(angle))))
    return pts


def heart(cx, cy, size):
    pts = []
    for i in range(48):
        t = 2 * math.pi * i / 48
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((round(cx + x * size / 17), round(cy - y * size / 17)))
    return pts


PICTURES = {
    "Shapes": {
        "star": [("polygon", colorref(120, 60, 0), colorref(255, 200, 0), star(100, 105, 95, 40))],
        "heart": [("polygon", colorref(90, 0, 20), colorref(220, 20, 60), heart(100, 100, 90))],
    },
    "Celebration": {
        "balloon": [
            ("polygon", None, colorref(120, 120, 120), [(99, 150), (101, 150), (104, 198), (96, 198)]),
            ("ellipse", colorref(0, 60, 140), colorref(30, 144, 255), (45, 10, 155, 150)),
            ("ellipse", None, colorref(200, 230, 255), (70, 35, 95, 70)),
        ],
        "sun": [
            ("polygon", None, colorref(255, 140, 0), star(100, 100, 98, 70, 12)),
            ("ellipse", colorref(200, 100, 0), colorref(255, 215, 0), (40, 40, 160, 160)),
        ],
    },
    "Frames": {
        "gold_frame": [
            ("rectangle", None, colorref(184, 134, 11), (0, 0, 200, 200)),
            ("rectangle", None, colorref(255, 215, 0), (8, 8, 192, 192)),
            ("rectangle", None, colorref(255, 255, 255), (16, 16, 184, 184)),
        ],
    },
}


# --- Enhanced metafile ---

def emf_bytes(shapes, width=200, height=200):
    records = []

    def rec(kind, payload):
        records.append(struct.pack("<II", kind, 8 + len(payload)) + payload)

    handle = 1
    for kind, pen, brush, geo in shapes:
        rec(39, struct.pack("<IIII", handle, 0, brush, 0))  # EMR_CREATEBRUSHINDIRECT, BS_SOLID
        rec(37, struct.pack("<I", handle))  # EMR_SELECTOBJECT
        if pen is None:
            rec(37, struct.pack("<I", 0x80000008))  # NULL_PEN stock object
        else:
            rec(38, struct.pack("<IIiiI", handle + 1, 0, 3, 0, pen))  # EMR_CREATEPEN, 3 wide
            rec(37, struct.pack("<I", handle + 1))
        if kind == "polygon":
            xs, ys = [p[0] for p in geo], [p[1] for p in geo]
            payload = struct.pack("<iiiiI", min(xs), min(ys), max(xs), max(ys), len(geo))
            payload += b"".join(struct.pack("<ii", x, y) for x, y in geo)
            rec(3, payload)  # EMR_POLYGON
        else:
            rec(42 if kind == "ellipse" else 43, struct.pack("<iiii", *geo))  # EMR_ELLIPSE / EMR_RECTANGLE
        rec(37, struct.pack("<I", 0x80000000))  # WHITE_BRUSH, so the own objects can go
        rec(40, struct.pack("<I", handle))  # EMR_DELETEOBJECT
        if pen is not None:
            rec(37, struct.pack("<I", 0x80000007))  # BLACK_PEN
            rec(40, struct.pack("<I", handle + 1))
    rec(14, struct.pack("<III", 0, 16, 20))  # EMR_EOF
    body = b"".join(records)
    header_size = 108
    total = header_size + len(body)
    header = struct.pack("<II", 1, header_size)
    header += struct.pack("<iiii", 0, 0, width - 1, height - 1)  # bounds, device units
    header += struct.pack("<iiii", 0, 0, width * 2646 // 100, height * 2646 // 100)  # frame, .01 mm at 96 dpi
    header += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, total, len(records) + 1, 3, 0, 0, 0, 0)
    header += struct.pack("<iiii", 1024, 768, 271, 203)  # reference device pixels and millimetres
    header += struct.pack("<III", 0, 0, 0)  # no pixel format, no OpenGL
    header += struct.pack("<ii", 271000, 203000)  # micrometres
    assert len(header) == header_size
    return header + body


# --- Placeable Windows metafile ---

def wmf_bytes(shapes, width=200, height=200):
    records = []

    def rec(function, words):
        records.append(struct.pack("<IH", 3 + len(words), function) + b"".join(struct.pack("<h", w) for w in words))

    def rec_raw(function, payload):
        records.append(struct.pack("<IH", 3 + len(payload) // 2, function) + payload)

    rec(0x020B, [0, 0])  # SETWINDOWORG (y, x)
    rec(0x020C, [height, width])  # SETWINDOWEXT (y, x)
    rec(0x0106, [1])  # SETPOLYFILLMODE ALTERNATE
    for kind, pen, brush, geo in shapes:
        rec_raw(0x02FC, struct.pack("<HIH", 0, brush, 0))  # CREATEBRUSHINDIRECT: takes slot 0
        rec_raw(0x02FA, struct.pack("<HhhI", 5 if pen is None else 0, 3, 0, pen or 0))  # CREATEPENINDIRECT: slot 1
        rec(0x012D, [0])  # SELECTOBJECT brush
        rec(0x012D, [1])  # SELECTOBJECT pen
        if kind == "polygon":
            rec(0x0324, [len(geo)] + [v for p in geo for v in p])  # POLYGON
        else:
            left, top, right, bottom = geo
            rec(0x0418 if kind == "ellipse" else 0x041B, [bottom, right, top, left])  # ELLIPSE / RECTANGLE
        rec(0x01F0, [0])  # DELETEOBJECT: the slots are free for the next shape
        rec(0x01F0, [1])
    rec(0x0000, [])  # EOF
    body = b"".join(records)
    max_record = max(struct.unpack_from("<I", r)[0] for r in records)
    size_words = 9 + len(body) // 2
    standard = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, 2, max_record, 0)
    key, inch = 0x9AC6CDD7, 96
    words = struct.pack("<IHhhhhHI", key, 0, 0, 0, width, height, inch, 0)
    checksum = 0
    for (w,) in struct.iter_unpack("<H", words):
        checksum ^= w
    return words + struct.pack("<H", checksum) + standard + body


# --- Textures: small 24-bit BMP tiles ---

def bmp_bytes(width, height, pixel):
    row_bytes = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        row = b"".join(bytes(pixel(x, y)[::-1]) for x in range(width))
        rows.append(row + b"\0" * (row_bytes - width * 3))
    pixels = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return header + info + pixels


def marble(x, y):
    v = 0.5 + 0.5 * math.sin((x + 12 * math.sin(y / 9.0) + 6 * math.sin(x / 5.0)) / 6.0)
    return (int(150 + 90 * v), int(140 + 80 * v), int(160 + 90 * v))


def stripes(x, y):
    return (230, 40, 40) if ((x + y) // 8) % 2 == 0 else (250, 220, 60)


def wood(x, y):
    ring = math.sqrt((x - 8) ** 2 + (y * 0.3) ** 2) + 3 * math.sin(y / 7.0)
    v = 0.5 + 0.5 * math.sin(ring / 2.5)
    return (int(120 + 70 * v), int(70 + 40 * v), int(20 + 20 * v))


def sky(x, y):
    return (int(60 + 2 * y), int(120 + y), 255)


TEXTURES = {"marble.bmp": marble, "stripes.bmp": stripes, "wood.bmp": wood, "sky.bmp": sky}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    styles = []
    for style, pictures in PICTURES.items():
        styles.append(style)
        for name, shapes in pictures.items():
            write(os.path.join(ROOT, "ArtClip", style, name + ".emf"), emf_bytes(shapes))
            write(os.path.join(ROOT, "ArtClip", style, name + ".wmf"), wmf_bytes(shapes))
    ini = ["[Base]", "StyleCount=%d" % len(styles), ""]
    for i, style in enumerate(styles, 1):
        ini += ["[Style%d]" % i, "Name=%s" % style, "Path=%s" % style, ""]
    write(os.path.join(ROOT, "ArtClip", "artclip.ini"), "\r\n".join(ini).encode())
    for name, pixel in TEXTURES.items():
        write(os.path.join(ROOT, "texteffect", "texture", name), bmp_bytes(64, 64, pixel))


if __name__ == "__main__":
    main()
