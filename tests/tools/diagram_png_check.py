#!/usr/bin/env python3
"""Runs yxsql --diagram on a statement and checks the picture it writes: a
PNG of at least the given size that shows boxes (the blue of table headers)
and links (their grey), not a blank or a single colour.

usage: diagram_png_check.py YXSQL SQL_FILE OUT_PNG MIN_WIDTH MIN_HEIGHT
"""
import struct
import subprocess
import sys
import zlib


def pixels(path):
    """The width, height and RGB rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit('not a PNG')
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', chunks[b'IHDR'][0])
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit('unexpected PNG format: depth %d colour %d interlace %d' % (depth, colour, interlace))
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(chunks[b'IDAT']))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - step] if x >= step else 0
            up, corner = previous[x], previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, step)])
        previous = line
    return width, height, rows


def main():
    yxsql, sql, out, min_width, min_height = sys.argv[1:6]
    subprocess.run([yxsql, '--to', 'postgresql', '--diagram', out, sql], check=True, stdout=subprocess.DEVNULL)
    width, height, rows = pixels(out)
    if width < int(min_width) or height < int(min_height):
        sys.exit('the picture is %d x %d, smaller than %s x %s' % (width, height, min_width, min_height))
    colours = {}
    for row in rows:
        for p in row:
            colours[p] = colours.get(p, 0) + 1
    total = width * height
    ink = total - colours.get((255, 255, 255), 0)
    near = lambda c, d: sum(n for p, n in colours.items() if max(abs(a - b) for a, b in zip(p, c)) <= d)
    header_blue = near((54, 130, 190), 30)
    link_grey = near((99, 99, 99), 12)
    print('%d x %d, %d colours, %.1f %% ink, %d header-blue and %d link-grey pixels'
          % (width, height, len(colours), 100.0 * ink / total, header_blue, link_grey))
    if len(colours) < 16 or ink < total // 50:
        sys.exit('the picture is blank')
    if header_blue < 1000 or link_grey < 200:
        sys.exit('the picture shows no boxes or no links')


if __name__ == '__main__':
    main()
