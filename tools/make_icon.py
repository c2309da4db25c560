#!/usr/bin/python3
# Draws the game's icon, an alien inside a glowing storage ring on a night-blue tile,
# from one list of shapes: written out as a scalable SVG and painted as PNGs (4x4
# supersampled) for the hicolor theme and for the window, and as the Windows icon file
# the program carries. Run through tools/make-data:
#   tools/make_icon.py <data folder> <icons folder> [<Windows icon file>]

import io
import struct
import sys
from pathlib import Path

import numpy as np
from PIL import Image

UNITS = 512                      # the drawing's own square, in SVG user units
PNG_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
WEB_SIZES = [192, 512]            # the web app manifest's icons: a phone's home screen and splash
WINDOW_ICON_SIZE = 128           # what the game hands its window
# What Windows picks from for title bars, the taskbar, Explorer and the Start menu. The
# large one is stored as PNG, as Windows expects; the small ones as bitmaps, which every
# reader of icon files knows.
ICO_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
ICO_PNG_FROM = 256
SUPERSAMPLE = 4

TILE = (16, 16, 480, 480, 96)    # x, y, w, h, corner radius
TILE_INNER, TILE_OUTER = "#2c3f86", "#090d24"
TILE_GLOW_CENTRE, TILE_GLOW_RADIUS = (256, 200), 330

# (kind, geometry, colour, opacity), painted in order. Kinds: circle (cx, cy, r),
# ring (cx, cy, r, width), ellipse (cx, cy, rx, ry), stroke (x1, y1, x2, y2, width).
SHAPES = [
    ("circle", (96, 104, 6), "#ffffff", 0.9),
    ("circle", (420, 92, 5), "#ffffff", 0.8),
    ("circle", (430, 400, 4), "#ffffff", 0.7),
    ("circle", (84, 388, 4), "#ffffff", 0.6),
    ("ring", (256, 284, 168, 52), "#5fd4ff", 0.25),
    ("ring", (256, 284, 168, 20), "#8ae6ff", 1.0),
    ("stroke", (220, 190, 184, 120, 14), "#6fd65e", 1.0),
    ("stroke", (292, 190, 328, 120, 14), "#6fd65e", 1.0),
    ("circle", (184, 120, 20), "#ffd35c", 1.0),
    ("circle", (328, 120, 20), "#ffd35c", 1.0),
    ("ellipse", (256, 284, 104, 112), "#7be36a", 1.0),
    ("ellipse", (216, 268, 32, 44), "#101833", 1.0),
    ("ellipse", (296, 268, 32, 44), "#101833", 1.0),
    ("circle", (226, 254, 10), "#ffffff", 1.0),
    ("circle", (306, 254, 10), "#ffffff", 1.0),
    ("ellipse", (256, 346, 30, 12), "#2f6b2a", 1.0),
]


def rgb(colour):
    return np.array([int(colour[i:i + 2], 16) for i in (1, 3, 5)], dtype=np.float64) / 255.0


def svg_shape(kind, g, colour, opacity):
    paint = f'fill="{colour}"' + (f' fill-opacity="{opacity}"' if opacity < 1 else "")
    stroke = f'stroke="{colour}"' + (f' stroke-opacity="{opacity}"' if opacity < 1 else "")
    if kind == "circle":
        return f'<circle cx="{g[0]}" cy="{g[1]}" r="{g[2]}" {paint}/>'
    if kind == "ring":
        return f'<circle cx="{g[0]}" cy="{g[1]}" r="{g[2]}" fill="none" {stroke} stroke-width="{g[3]}"/>'
    if kind == "ellipse":
        return f'<ellipse cx="{g[0]}" cy="{g[1]}" rx="{g[2]}" ry="{g[3]}" {paint}/>'
    return (f'<line x1="{g[0]}" y1="{g[1]}" x2="{g[2]}" y2="{g[3]}" {stroke} '
            f'stroke-width="{g[4]}" stroke-linecap="round"/>')


def svg_document():
    x, y, w, h, r = TILE
    cx, cy = TILE_GLOW_CENTRE
    lines = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{UNITS}" height="{UNITS}" viewBox="0 0 {UNITS} {UNITS}">',
        '<title>Collection Bay</title>',
        f'<defs><radialGradient id="tile" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{TILE_GLOW_RADIUS}">'
        f'<stop offset="0" stop-color="{TILE_INNER}"/><stop offset="1" stop-color="{TILE_OUTER}"/>'
        '</radialGradient></defs>',
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="url(#tile)"/>',
    ]
    lines += [svg_shape(*shape) for shape in SHAPES]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def inside(kind, g, px, py):
    """Whether each sample point lies in the shape."""
    if kind == "circle":
        return (px - g[0]) ** 2 + (py - g[1]) ** 2 <= g[2] ** 2
    if kind == "ring":
        return np.abs(np.hypot(px - g[0], py - g[1]) - g[2]) <= g[3] / 2
    if kind == "ellipse":
        return ((px - g[0]) / g[2]) ** 2 + ((py - g[1]) / g[3]) ** 2 <= 1
    x1, y1, x2, y2, width = g
    dx, dy = x2 - x1, y2 - y1
    t = np.clip(((px - x1) * dx + (py - y1) * dy) / (dx * dx + dy * dy), 0, 1)
    return np.hypot(px - (x1 + t * dx), py - (y1 + t * dy)) <= width / 2


def inside_tile(px, py):
    x, y, w, h, r = TILE
    qx = np.maximum(np.abs(px - (x + w / 2)) - (w / 2 - r), 0)
    qy = np.maximum(np.abs(py - (y + h / 2)) - (h / 2 - r), 0)
    return qx * qx + qy * qy <= r * r


def paint(size):
    """RGBA pixels of the icon at size x size, each the mean of SUPERSAMPLE² samples."""
    n = size * SUPERSAMPLE
    coords = (np.arange(n) + 0.5) * (UNITS / n)
    px, py = np.meshgrid(coords, coords)
    glow = np.clip(np.hypot(px - TILE_GLOW_CENTRE[0], py - TILE_GLOW_CENTRE[1]) / TILE_GLOW_RADIUS, 0, 1)
    colour = rgb(TILE_INNER) * (1 - glow[..., None]) + rgb(TILE_OUTER) * glow[..., None]
    alpha = inside_tile(px, py).astype(np.float64)
    for kind, g, hue, opacity in SHAPES:
        cover = inside(kind, g, px, py)[..., None] * opacity
        colour = colour * (1 - cover) + rgb(hue) * cover
    # Premultiplied means for the downsampling, so the transparent corners stay clean.
    rgba = np.concatenate([colour * alpha[..., None], alpha[..., None]], axis=2)
    rgba = rgba.reshape(size, SUPERSAMPLE, size, SUPERSAMPLE, 4).mean(axis=(1, 3))
    a = rgba[..., 3:]
    rgba[..., :3] = np.where(a > 0, rgba[..., :3] / np.maximum(a, 1e-9), 0)
    return Image.fromarray(np.round(rgba * 255).astype(np.uint8), "RGBA")


def ico_bitmap(image):
    """A 32-bit icon bitmap: its header (twice the height, for the mask that follows),
    the pixels bottom-up in BGRA, and an AND mask of zeros (alpha says it all)."""
    size = image.width
    bgra = np.asarray(image)[::-1, :, [2, 1, 0, 3]].tobytes()
    mask_row = ((size + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(bgra), 0, 0, 0, 0)
    return header + bgra + bytes(mask_row * size)


def ico_document(sizes=ICO_SIZES):
    """The icon file: a directory of every size, then each picture."""
    pictures = []
    for size in sizes:
        image = paint(size)
        if size >= ICO_PNG_FROM:
            png = io.BytesIO()
            image.save(png, "PNG", optimize=True)
            pictures.append((size, png.getvalue()))
        else:
            pictures.append((size, ico_bitmap(image)))
    directory = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(directory) + 16 * len(pictures)
    for size, data in pictures:
        # Width and height 0 stand for 256.
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + b"".join(data for _, data in pictures)


def main(data_dir, icons_dir, ico_path=None, web_dir=None):
    for size in PNG_SIZES:
        folder = icons_dir / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        paint(size).save(folder / "collection-bay.png", optimize=True)
    scalable = icons_dir / "scalable" / "apps"
    scalable.mkdir(parents=True, exist_ok=True)
    (scalable / "collection-bay.svg").write_text(svg_document())
    paint(WINDOW_ICON_SIZE).save(data_dir / "icon.png", optimize=True)
    if ico_path is not None:
        ico_path.parent.mkdir(parents=True, exist_ok=True)
        ico_path.write_bytes(ico_document())
    if web_dir is not None:
        web_dir.mkdir(parents=True, exist_ok=True)
        for size in WEB_SIZES:
            paint(size).save(web_dir / f"icon-{size}.png", optimize=True)


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4, 5):
        sys.exit("usage: make_icon.py <data folder> <icons folder> [<Windows icon file> [<web icons folder>]]")
    main(Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]) if len(sys.argv) >= 4 else None,
         Path(sys.argv[4]) if len(sys.argv) == 5 else None)
