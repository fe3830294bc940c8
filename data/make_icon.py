#!/usr/bin/python3
"""Draws the game's icon: a big wheel against the sky on a green hill.

    make_icon.py OUT.png SIZE [--maskable]

Shapes are signed distances in a unit square, painted in order with their
edges smoothed over one pixel, so every size is drawn sharp from the same
picture: the home screen's and the desktop's icons alike. A maskable icon
(which a phone crops to its own shape) fills the whole square, with the
picture shrunk into the middle four fifths that every crop keeps."""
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


# What a maskable icon's crop always keeps: a circle of 0.4 of its side.
MASKABLE_SAFE = 0.8


def draw(size, maskable=False):
    layers = picture()
    frame = rounded_square(0.18)
    shrink = MASKABLE_SAFE if maskable else 1.0
    pixel = 1.0 / size / shrink
    top, bottom = hex_colour('#4fc3f7'), hex_colour('#d6f1ff')
    rows = []
    for j in range(size):
        y = 0.5 + ((j + 0.5) / size - 0.5) / shrink
        sky = tuple(top[k] + (bottom[k] - top[k]) * max(0.0, min(1.0, y)) for k in range(3))
        row = bytearray([0])
        for i in range(size):
            x = 0.5 + ((i + 0.5) / size - 0.5) / shrink
            colour = sky
            for shape, paint in layers:
                cover = max(0.0, min(1.0, 0.5 - shape(x, y) / pixel))
                if cover > 0.0:
                    colour = tuple(colour[k] + (paint[k] - colour[k]) * cover for k in range(3))
            alpha = 1.0 if maskable else max(0.0, min(1.0, 0.5 - frame(x, y) / pixel))
            row += bytes(int(round(c * 255)) for c in colour) + bytes([int(round(alpha * 255))])
        rows.append(bytes(row))
    return b''.join(rows)


def packed(size, pixels):
    """The picture's rows deflated, with no filter or each row as its
    difference from the row above, whichever packs smaller."""
    stride = size * 4
    rows = [pixels[j * (stride + 1) + 1:(j + 1) * (stride + 1)] for j in range(size)]
    up = bytearray()
    previous = bytes(stride)
    for row in rows:
        up += b'\x02' + bytes((a - b) & 255 for a, b in zip(row, previous))
        previous = row
    return min((zlib.compress(pixels, 9), zlib.compress(bytes(up), 9)), key=len)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', packed(size, pixels)) +
            chunk(b'IEND', b''))


def main():
    args = sys.argv[1:]
    maskable = '--maskable' in args
    args = [a for a in args if a != '--maskable']
    if len(args) != 2 or not args[1].isdigit() or not 16 <= int(args[1]) <= 1024:
        sys.exit('usage: make_icon.py OUT.png SIZE [--maskable] (SIZE from 16 to 1024)')
    size = int(args[1])
    with open(args[0], 'wb') as out:
        out.write(png(size, draw(size, maskable)))


if __name__ == '__main__':
    main()
