#!/usr/bin/env python3
"""Rasterise the program's pictures: resources/images/src/*.svg -> resources/images/*.png.

Usage (from the repository root):
    python3 tools/gen_images.py

Uses rsvg-convert (Debian package librsvg2-bin) when present, else ImageMagick's
convert (which itself needs an SVG coder or rsvg-convert as its delegate), and
convert for the last step of the background (opaque 24-bit RGB). The PNGs are
committed; the build never runs this. Sizes are checked after writing, and the
PNGs carry no time stamps, so a rerun on the same sources gives the same bytes.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile

REPO_ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(REPO_ROOT, 'resources', 'images', 'src')
OUT = os.path.join(REPO_ROOT, 'resources', 'images')

# name -> (source, width, height, opaque)
PICTURES = {'b1': ('b1.svg', 321, 246, True)}
PICTURES.update({f'x{i}': (f'x{i}.svg', 50, 51, False) for i in range(12)})
PICTURES.update({
    'prev_day': ('prev_day.svg', 20, 20, False),
    'next_day': ('next_day.svg', 20, 20, False),
    'prev_hours': ('prev_hours.svg', 20, 20, False),
    'next_hours': ('next_hours.svg', 20, 20, False),
    'now': ('now.svg', 20, 20, False),
    'icon': ('icon.svg', 128, 128, False),
    'icon_256': ('icon.svg', 256, 256, False),
    'icon_48': ('icon.svg', 48, 48, False),
    'icon_32': ('icon.svg', 32, 32, False),
    'icon_16': ('icon_small.svg', 16, 16, False),
})


def run(args):
    r = subprocess.run(args, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f'{args[0]} failed: {r.stderr.strip()}')


def rasterise(svg, png, w, h):
    if shutil.which('rsvg-convert'):
        run(['rsvg-convert', '-w', str(w), '-h', str(h), '-o', png, svg])
    elif shutil.which('convert'):
        run(['convert', '-background', 'none', svg, '-resize', f'{w}x{h}!',
             '-strip', '-define', 'png:exclude-chunks=date,time', 'PNG32:' + png])
    else:
        sys.exit('neither rsvg-convert nor convert is installed (apt-get install librsvg2-bin)')


def png_header(path):
    """(width, height, bit depth, colour type) from a PNG's IHDR."""
    with open(path, 'rb') as f:
        data = f.read(33)
    if data[:8] != b'\x89PNG\r\n\x1a\n' or data[12:16] != b'IHDR':
        sys.exit(f'{path}: not a PNG')
    w, h, depth, colour = struct.unpack('>IIBB', data[16:26])
    return w, h, depth, colour


def main():
    if not shutil.which('convert'):
        sys.exit('ImageMagick convert is needed (scripts/setup installs it)')
    with tempfile.TemporaryDirectory() as tmp:
        for name, (source, w, h, opaque) in PICTURES.items():
            svg = os.path.join(SRC, source)
            out = os.path.join(OUT, name + '.png')
            if opaque:
                # The page background is a plain 24-bit picture: no alpha channel.
                raw = os.path.join(tmp, name + '.png')
                rasterise(svg, raw, w, h)
                run(['convert', raw, '-background', 'white', '-alpha', 'remove', '-alpha', 'off',
                     '-strip', '-define', 'png:exclude-chunks=date,time', 'PNG24:' + out])
            else:
                rasterise(svg, out, w, h)
            got = png_header(out)
            want_colour = 2 if opaque else 6  # RGB, or RGB with alpha
            if got[:2] != (w, h) or got[2] != 8 or got[3] != want_colour:
                sys.exit(f'{out}: {got}, wanted {w} x {h}, 8 bits, colour type {want_colour}')
            print(f'{name}.png  {w} x {h}  {"RGB" if opaque else "RGBA"}')


if __name__ == '__main__':
    main()
