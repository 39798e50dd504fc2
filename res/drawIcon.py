#!/usr/bin/env python3
"""Draws the program icon: a small camera whose lens is a clock face.

Writes, next to this script:
  icon-N.png        for each size of ICO_SIZES
  tq7conf.ico       those images in one icon file (256 as PNG, the rest as 32-bit DIBs):
                    the sizes Windows asks for at 100 to 200 % (16 to 64) and Explorer's 256
  programIcon.cpp   the 64 x 64 and 16 x 16 images as RGBA bytes for the Linux build
  programIcon.h

Standard library only. Every shape is opaque and sampled on a fine grid inside each
pixel, which gives the anti-aliased edges. Small sizes get a simpler drawing whose
strokes sit on whole pixels.
"""

import math
import os
import struct
import zlib

DARK = (0x33, 0x33, 0x33)
EDGE = (0x55, 0x55, 0x55)
LIGHT = (0xff, 0xaa, 0x88)
ORANGE = (0xff, 0x66, 0x33)

ICO_SIZES = (256, 64, 48, 40, 32, 24, 20, 16)
ARRAY_SIZES = (64, 16)


# --- shapes: each answers whether a point (in pixels) lies inside ---------------------

class Circle:
    def __init__(self, cx, cy, r, colour):
        self.cx, self.cy, self.r2, self.colour = cx, cy, r * r, colour
        self.box = (cx - r, cy - r, cx + r, cy + r)

    def contains(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        return dx * dx + dy * dy <= self.r2


class RoundRect:
    def __init__(self, x0, y0, x1, y1, r, colour):
        self.x0, self.y0, self.x1, self.y1, self.r, self.colour = x0, y0, x1, y1, r, colour
        self.box = (x0, y0, x1, y1)

    def contains(self, x, y):
        if x < self.x0 or x > self.x1 or y < self.y0 or y > self.y1:
            return False
        r = self.r
        dx = max(self.x0 + r - x, 0.0, x - (self.x1 - r))
        dy = max(self.y0 + r - y, 0.0, y - (self.y1 - r))
        return dx * dx + dy * dy <= r * r


class Capsule:
    """A line from (ax, ay) to (bx, by), width w, with round ends."""

    def __init__(self, ax, ay, bx, by, w, colour):
        self.ax, self.ay, self.bx, self.by = ax, ay, bx, by
        self.h2 = (w / 2) ** 2
        self.colour = colour
        self.dx, self.dy = bx - ax, by - ay
        self.len2 = self.dx * self.dx + self.dy * self.dy or 1e-12
        h = w / 2
        self.box = (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h)

    def contains(self, x, y):
        t = ((x - self.ax) * self.dx + (y - self.ay) * self.dy) / self.len2
        t = 0.0 if t < 0 else 1.0 if t > 1 else t
        px, py = self.ax + t * self.dx - x, self.ay + t * self.dy - y
        return px * px + py * py <= self.h2


class Rect:
    def __init__(self, x0, y0, x1, y1, colour):
        self.x0, self.y0, self.x1, self.y1, self.colour = x0, y0, x1, y1, colour
        self.box = (x0, y0, x1, y1)

    def contains(self, x, y):
        return self.x0 <= x <= self.x1 and self.y0 <= y <= self.y1


def hand(cx, cy, hourPosition, length, width, colour, back=0.0):
    """A clock hand from a little behind the centre out towards a dial position (0..12)."""
    a = hourPosition / 12.0 * 2 * math.pi
    sx, sy = math.sin(a), -math.cos(a)
    return Capsule(cx - sx * back, cy - sy * back, cx + sx * length, cy + sy * length, width, colour)


# --- the drawing ------------------------------------------------------------------------

def detailedShapes(n):
    """The full drawing, laid out on a 256 grid and scaled to n pixels (40 and up)."""
    k = n / 256.0

    def s(v):
        return v * k

    cx, cy = s(128), s(146)
    shapes = [
        # viewfinder housing on top, then the body; a dark edge keeps it apart from dark panels
        RoundRect(s(60), s(30), s(146), s(84), s(14), EDGE),
        RoundRect(s(66), s(36), s(140), s(84), s(9), DARK),
        RoundRect(s(8), s(60), s(248), s(228), s(34), EDGE),
        RoundRect(s(14), s(66), s(242), s(222), s(28), DARK),
        # shutter button and record light
        RoundRect(s(176), s(46), s(222), s(66), s(6), ORANGE),
        Circle(s(212), s(96), s(11), ORANGE),
        # the lens: an orange ring round a light clock face
        Circle(cx, cy, s(74), EDGE),
        Circle(cx, cy, s(69), ORANGE),
        Circle(cx, cy, s(55), LIGHT),
    ]
    for i in range(12):
        major = i % 3 == 0
        a = i / 12.0 * 2 * math.pi
        sx, sy = math.sin(a), -math.cos(a)
        r0 = s(38) if major else s(43)
        r1 = s(49)
        w = s(8) if major else s(4.5)
        shapes.append(Capsule(cx + sx * r0, cy + sy * r0, cx + sx * r1, cy + sy * r1, w, DARK))
    shapes += [
        hand(cx, cy, 10, s(27), s(10), DARK, back=s(6)),     # hour hand at ten
        hand(cx, cy, 2, s(38), s(7), DARK, back=s(8)),       # minute hand at ten past
        Circle(cx, cy, s(8), ORANGE),
    ]
    return shapes


def smallShapes(n):
    """The drawing for 32 pixels and below, laid out by hand on the pixel grid: every
    stroke covers whole pixels, the hands point to twelve and three, no edge line."""
    if n == 32:
        cx, cy = 16.0, 19.0
        return [
            RoundRect(5, 4, 15, 9, 1.0, DARK),
            RoundRect(0, 8, 32, 30, 3.0, DARK),
            Rect(21, 6, 27, 8, ORANGE),
            Rect(26, 11, 28, 13, ORANGE),
            Circle(cx, cy, 10.2, ORANGE),
            Circle(cx, cy, 8.0, LIGHT),
            Rect(15, 12, 17, 14, DARK), Rect(15, 24, 17, 26, DARK),   # ticks at 12 and 6
            Rect(9, 18, 11, 20, DARK), Rect(21, 18, 23, 20, DARK),    # ticks at 9 and 3
            Rect(15, 15, 17, 20, DARK),                               # minute hand
            Rect(15, 18, 19, 20, DARK),                               # hour hand
        ]
    if n == 24:
        cx, cy = 11.5, 14.5
        return [
            RoundRect(3, 3, 11, 7, 0.8, DARK),
            RoundRect(0, 6, 24, 23, 2.4, DARK),
            Rect(16, 4, 21, 6, ORANGE),
            Rect(20, 8, 22, 10, ORANGE),
            Circle(cx, cy, 7.8, ORANGE),
            Circle(cx, cy, 6.1, LIGHT),
            Rect(11, 9, 12, 11, DARK), Rect(11, 18, 12, 20, DARK),
            Rect(6, 14, 8, 15, DARK), Rect(15, 14, 17, 15, DARK),
            Rect(11, 12, 12, 15, DARK),
            Rect(11, 14, 14, 15, DARK),
        ]
    if n == 20:
        cx, cy = 9.5, 12.5
        return [
            RoundRect(2, 2, 9, 6, 0.7, DARK),
            RoundRect(0, 5, 20, 19, 2.0, DARK),
            Rect(13, 3, 17, 5, ORANGE),
            Rect(16, 7, 18, 9, ORANGE),
            Circle(cx, cy, 6.6, ORANGE),
            Circle(cx, cy, 5.2, LIGHT),
            Rect(9, 8, 10, 9, DARK), Rect(9, 16, 10, 17, DARK),
            Rect(5, 12, 6, 13, DARK), Rect(13, 12, 14, 13, DARK),
            Rect(9, 10, 10, 13, DARK),
            Rect(9, 12, 12, 13, DARK),
        ]
    if n == 16:
        cx, cy = 7.5, 10.5
        return [
            RoundRect(2, 2, 8, 5, 0.6, DARK),
            RoundRect(0, 4, 16, 16, 1.6, DARK),
            Rect(11, 3, 14, 4, ORANGE),
            Rect(13, 6, 15, 7, ORANGE),
            Circle(cx, cy, 5.4, ORANGE),
            Circle(cx, cy, 4.2, LIGHT),
            Rect(7, 8, 8, 11, DARK),
            Rect(7, 10, 10, 11, DARK),
        ]
    raise ValueError("no small drawing for %d pixels" % n)


def render(n):
    """RGBA bytes (rows top to bottom) of the icon at n x n pixels."""
    shapes = detailedShapes(n) if n >= 40 else smallShapes(n)
    grid = 4 if n >= 128 else 8
    offsets = [(i + 0.5) / grid for i in range(grid)]
    samples = grid * grid
    out = bytearray(n * n * 4)
    for py in range(n):
        rowShapes = [sh for sh in shapes if sh.box[1] <= py + 1 and sh.box[3] >= py]
        for px in range(n):
            here = [sh for sh in rowShapes if sh.box[0] <= px + 1 and sh.box[2] >= px]
            if not here:
                continue
            here.reverse()  # topmost first
            r = g = b = hits = 0
            for oy in offsets:
                y = py + oy
                for ox in offsets:
                    x = px + ox
                    for sh in here:
                        if sh.contains(x, y):
                            c = sh.colour
                            r += c[0]
                            g += c[1]
                            b += c[2]
                            hits += 1
                            break
            if hits:
                i = (py * n + px) * 4
                out[i] = (r + hits // 2) // hits
                out[i + 1] = (g + hits // 2) // hits
                out[i + 2] = (b + hits // 2) // hits
                out[i + 3] = (255 * hits + samples // 2) // samples
    return bytes(out)


# --- file formats ------------------------------------------------------------------------

def png(n, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\0" + rgba[y * n * 4:(y + 1) * n * 4] for y in range(n))
    header = struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def dib(n, rgba):
    """A 32-bit icon image: BITMAPINFOHEADER, BGRA rows bottom up, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    maskStride = ((n + 31) // 32) * 4
    mask = bytearray()
    for y in reversed(range(n)):
        row = rgba[y * n * 4:(y + 1) * n * 4]
        bits = bytearray(maskStride)
        for x in range(n):
            r, g, b, a = row[x * 4:x * 4 + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + bytes(colour) + bytes(mask)


def ico(images):
    """images: list of (size, bytes of the entry); 256 is written as 0 in the directory."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for n, data in images:
        d = 0 if n >= 256 else n
        out += struct.pack("<BBBBHHII", d, d, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        body += data
    return out + body


def cppArray(name, n, rgba):
    lines = ["const unsigned char %s[%d * %d * 4] = {" % (name, n, n)]
    for y in range(n):
        row = rgba[y * n * 4:(y + 1) * n * 4]
        for start in range(0, len(row), 32):
            lines.append("    " + ",".join("%d" % v for v in row[start:start + 32]) + ",")
    lines.append("};")
    return "\n".join(lines)


HEADER = """// The program icon as plain RGBA pixels (rows top to bottom), for systems that take
// window icons as pixel data. Generated by res/drawIcon.py; do not edit.
#pragma once

constexpr int programIconBigSize = 64;
constexpr int programIconSmallSize = 16;

extern const unsigned char programIconBig[programIconBigSize * programIconBigSize * 4];
extern const unsigned char programIconSmall[programIconSmallSize * programIconSmallSize * 4];
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    images = {n: render(n) for n in sorted(set(ICO_SIZES + ARRAY_SIZES))}

    for n in ICO_SIZES:
        with open(os.path.join(here, "icon-%d.png" % n), "wb") as f:
            f.write(png(n, images[n]))

    entries = [(n, png(n, images[n]) if n >= 256 else dib(n, images[n])) for n in ICO_SIZES]
    with open(os.path.join(here, "tq7conf.ico"), "wb") as f:
        f.write(ico(entries))

    with open(os.path.join(here, "programIcon.h"), "w") as f:
        f.write(HEADER)
    with open(os.path.join(here, "programIcon.cpp"), "w") as f:
        f.write("// Generated by res/drawIcon.py; do not edit.\n")
        f.write('#include "res/programIcon.h"\n\n')
        f.write("// clang-format off\n")
        f.write(cppArray("programIconBig", 64, images[64]) + "\n\n")
        f.write(cppArray("programIconSmall", 16, images[16]) + "\n")


if __name__ == "__main__":
    main()
