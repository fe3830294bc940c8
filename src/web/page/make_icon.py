#!/usr/bin/python3
"""Draws the home-screen icon: a big wheel against the sky on a green hill.

    make_icon.py OUT.png SIZE

Shapes are signed distances in a unit square, painted in order with their
edges smoothed over one pixel, so every size is drawn sharp from the same
picture."""
import math
import struct
import sys
import zlib


def disc(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def segment(ax, ay, bx, by, half_width):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - half_width
    return d


def rounded_square(r):
    def d(x, y):
        qx, qy = abs(x - 0.5) - (0.5 - r), abs(y - 0.5) - (0.5 - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def picture():
    cx, cy, radius = 0.47, 0.45, 0.29
    layers = [(disc(0.8, 0.19, 0.085), hex_colour('#ffd23f')),
              (disc(0.5, 1.55, 0.78), hex_colour('#5cb85c'))]
    for leg_x in (0.29, 0.65):
        layers.append((segment(cx, cy, leg_x, 0.86, 0.022), hex_colour('#455a64')))
    for i in range(8):
        a = i * math.pi / 4
        layers.append((segment(cx, cy, cx + radius * math.cos(a), cy + radius * math.sin(a), 0.011),
                       hex_colour('#ffffff')))
    layers.append((ring(cx, cy, radius, 0.022), hex_colour('#e53935')))
    cabins = ['#ffd23f', '#2a9df4', '#8bc34a', '#f06292']
    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        layers.append((disc(cx + radius * math.cos(a), cy + radius * math.sin(a), 0.052),
                       hex_colour(cabins[i % 4])))
    layers.append((disc(cx, cy, 0.045), hex_colour('#ffffff')))
    return layers


def draw(size):
    layers = picture()
    frame = rounded_square(0.18)
    pixel = 1.0 / size
    top, bottom = hex_colour('#4fc3f7'), hex_colour('#d6f1ff')
    rows = []
    for j in range(size):
        y = (j + 0.5) * pixel
        sky = tuple(top[k] + (bottom[k] - top[k]) * y for k in range(3))
        row = bytearray([0])
        for i in range(size):
            x = (i + 0.5) * pixel
            colour = sky
            for shape, paint in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / pixel))
                if cover > 0.0:
                    colour = tuple(colour[k] + (paint[k] - colour[k]) * cover for k in range(3))
            alpha = max(0.0, min(1.0, 0.5 - frame(x, y) / pixel))
            row += bytes(int(round(c * 255)) for c in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return b''.join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(pixels, 9)) +
            chunk(b'IEND', b''))


def main():
    if len(sys.argv) != 3 or not sys.argv[2].isdigit() or not 16 <= int(sys.argv[2]) <= 1024:
        sys.exit('usage: make_icon.py OUT.png SIZE (16 to 1024)')
    size = int(sys.argv[2])
    with open(sys.argv[1], 'wb') as out:
        out.write(png(size, draw(size)))


if __name__ == '__main__':
    main()
