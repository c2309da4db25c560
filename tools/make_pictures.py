#!/usr/bin/python3
# Paints every picture of the game from fixed seeds: the five storage bays, the turn
# button's warp gate and the five score emblems. Run through tools/make-data, or alone:
#   tools/make_pictures.py <data folder>

import io
import sys
from pathlib import Path

import numpy as np

import spacepaint as sp

SLOT_SIZE = 480      # drawn 1:1 in the default window, so no resampling blur
EMBLEM_SIZE = 304
EMBLEM_CENTRE = (152, 222)   # below the labels; the WINNER label crosses its top
EMBLEM_MAX_BYTES = 24 * 1024   # read from disk in every frame, so kept small
EMBLEM_MIN_QUALITY = 55

# Deep navy everywhere, one hue per bay so the slots are told apart at a glance.
SLOT_THEMES = [
    ("emptySlot1.jpg", 101, [(0, "#03060c"), (0.35, "#0b3a4a"), (0.7, "#2a9fb0"), (1, "#8ff0ff")]),
    ("emptySlot2.jpg", 102, [(0, "#03050e"), (0.35, "#0d2463"), (0.7, "#3d6fe0"), (1, "#a8c4ff")]),
    ("emptySlot3.jpg", 103, [(0, "#05040f"), (0.35, "#24105a"), (0.7, "#7a4ae0"), (1, "#cdb4ff")]),
    ("emptySlot4.jpg", 104, [(0, "#07040d"), (0.35, "#3d0c45"), (0.7, "#b0449f"), (1, "#ffb4e6")]),
    ("emptySlot5.jpg", 105, [(0, "#06050c"), (0.35, "#3a2110"), (0.7, "#c0803a"), (1, "#ffd79a")]),
]

JPEG_OPTIONS = {"quality": 90, "optimize": True, "subsampling": 0}


# ---------------------------------------------------------------- storage bays

def night_sky(rng, size, stops, density=1.0):
    """Dark gradient, coloured nebula and stars: the common backdrop of every picture."""
    _, y = sp.grid(size)
    base = sp.colour_ramp((y + 1) / 2, [(0, "#04060f"), (1, "#070a1c")])
    sky = base + sp.nebula(rng, size, stops, density=density)
    sky = sp.add_stars(rng, sky, count=size * size // 260, brightest=0.9, spikes=2)
    return sky


def containment_ring(size, radius, colour):
    """Glowing dashed ring that marks the bay; its centre is where the type number goes."""
    gx, gy = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    centre = size / 2
    distance = np.hypot(gx - centre, gy - centre)
    angle = np.arctan2(gy - centre, gx - centre)
    band = np.exp(-((distance - radius) / 2.2) ** 2)
    halo = np.exp(-((distance - radius) / 14.0) ** 2) * 0.35
    dashes = 0.55 + 0.45 * (np.cos(angle * 24) > -0.2)
    return (band * dashes + halo)[..., None] * colour


def hex_grid(size, cell, colour):
    """Faint hexagonal field lines, a hint of the bay's force field."""
    gx, gy = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    lines = np.zeros((size, size))
    for angle in (0.0, np.pi / 3, 2 * np.pi / 3):
        phase = (gx * np.cos(angle) + gy * np.sin(angle)) / cell
        lines = np.maximum(lines, np.exp(-((phase - np.round(phase)) * cell / 0.8) ** 2))
    return lines[..., None] * colour


def slot_picture(seed, stops):
    rng = np.random.default_rng(seed)
    size = SLOT_SIZE
    accent = sp.hex_to_rgb(stops[2][1])
    image = night_sky(rng, size, stops, density=1.15)
    image = image + hex_grid(size, 40, accent * 0.05)
    image = image + containment_ring(size, 150, accent * 0.9)
    # The label and the alien's name sit in the top band, its type number in the middle.
    image = sp.darken(image, sp.soft_rect(size, 0, 0, size, 125, 70), 0.7)
    image = sp.darken(image, sp.soft_ellipse(size, size / 2, size / 2, 120, 95), 0.75)
    return sp.to_image(sp.tonemap(image, 1.25))


# ---------------------------------------------------------------- turn button

def tunnel_streaks(rng, size):
    """Light rushing outward along the walls of a hyperspace tunnel."""
    x, y = sp.grid(size)
    radius = np.hypot(x, y)
    angle = (np.arctan2(y, x) + np.pi) / (2 * np.pi)
    lanes = sp.normalise(rng.standard_normal(720).cumsum() % 1.0 + rng.random(720) * 0.4)
    lane = lanes[(angle * 720).astype(int) % 720] ** 6
    dashes = np.sin(np.log(radius + 0.05) * 26 + lane * 40) * 0.5 + 0.5
    falloff = sp.smoothstep(0.2, 0.95, radius)
    streaks = lane * (0.35 + 0.65 * dashes) * falloff
    colour = sp.colour_ramp(sp.smoothstep(0.2, 1.1, radius),
                            [(0, "#3fd0ff"), (0.5, "#5a63f0"), (1, "#b04ee0")])
    # The walls glow faintly and twist a little, so the tunnel reads as depth, not a hole.
    swirl = 0.5 + 0.5 * np.sin(angle * 2 * np.pi * 3 + np.log(radius + 0.05) * 5)
    walls = sp.smoothstep(0.25, 0.8, radius) * (0.35 + 0.65 * swirl) * 0.35
    return colour * (streaks * 1.4 + walls)[..., None]


def gate_ring(size):
    """A metal gate ring with nine beacons, lit from above by the tunnel's glow."""
    x, y = sp.grid(size)
    radius = np.hypot(x, y)
    angle = np.arctan2(y, x)
    body = sp.smoothstep(0.80, 0.82, radius) * (1 - sp.smoothstep(0.93, 0.95, radius))
    shade = 0.35 + 0.3 * (-y) + 0.25 * np.cos((radius - 0.875) * 40)
    metal = body[..., None] * np.clip(shade, 0.05, 1)[..., None] * sp.hex_to_rgb("#5b6a8c")
    rim = np.exp(-((radius - 0.80) / 0.008) ** 2)[..., None] * sp.hex_to_rgb("#6fd8ff")
    beacon_angle = (angle + np.pi / 2) % (2 * np.pi / 9) - np.pi / 9
    beacons = np.exp(-(beacon_angle * 0.875 / 0.02) ** 2 - ((radius - 0.875) / 0.025) ** 2)
    return metal + rim * 0.8 + beacons[..., None] * sp.hex_to_rgb("#8ff0ff") * 1.6, body


def turn_picture(seed):
    rng = np.random.default_rng(seed)
    size = SLOT_SIZE
    stops = [(0, "#04040c"), (0.4, "#1d0f4a"), (0.75, "#5a3bc0"), (1, "#c0a8ff")]
    image = night_sky(rng, size, stops, density=0.8)
    x, y = sp.grid(size)
    inside = 1 - sp.smoothstep(0.78, 0.80, np.hypot(x, y))
    image = image * (1 - 0.7 * inside[..., None]) + tunnel_streaks(rng, size) * inside[..., None]
    ring, body = gate_ring(size)
    image = image * (1 - body[..., None]) + ring
    # "Next Turn" is centred in the middle, "New Game" three quarters down.
    image = sp.darken(image, sp.soft_ellipse(size, 240, 226, 185, 70), 0.85)
    image = sp.darken(image, sp.soft_ellipse(size, 240, 346, 180, 55), 0.75)
    return sp.to_image(sp.tonemap(image, 1.3))


# ---------------------------------------------------------------- score emblems

def ship_arrow():
    """The player's own ship: a swept arrow with twin engines."""
    hull = [(0, -1), (0.2, -0.3), (0.9, 0.45), (0.85, 0.62), (0.3, 0.48), (0.24, 0.78),
            (-0.24, 0.78), (-0.3, 0.48), (-0.85, 0.62), (-0.9, 0.45), (-0.2, -0.3)]
    return [hull], [(0, -0.38, 0.09, 0.2)], [(-0.12, 0.86), (0.12, 0.86)]


def ship_claw():
    """A rival raider with two forward prongs."""
    hull = [(0, -0.3), (-0.22, -0.15), (-0.55, -1.0), (-0.92, -0.25), (-0.72, 0.5),
            (-0.28, 0.82), (0.28, 0.82), (0.72, 0.5), (0.92, -0.25), (0.55, -1.0), (0.22, -0.15)]
    return [hull], [(0, 0.2, 0.14, 0.14)], [(-0.2, 0.9), (0.2, 0.9)]


def ship_disc():
    """A rival saucer: a wide disc with a domed bridge."""
    rim = [(np.cos(a) * 0.95, np.sin(a) * 0.34 + 0.1) for a in np.linspace(0, 2 * np.pi, 64)]
    dome = [(0, -0.05, 0.36, 0.3)]
    return [rim], dome, [(-0.6, 0.3), (0, 0.45), (0.6, 0.3)]


def ship_mantis():
    """A rival hunter with forward-swept blades and three engines."""
    hull = [(0, -0.95), (0.16, -0.5), (0.16, 0.05), (0.84, -0.6), (0.92, -0.4), (0.32, 0.5),
            (0.2, 0.82), (-0.2, 0.82), (-0.32, 0.5), (-0.92, -0.4), (-0.84, -0.6), (-0.16, 0.05),
            (-0.16, -0.5)]
    return [hull], [(0, -0.45, 0.07, 0.16)], [(-0.14, 0.9), (0, 0.92), (0.14, 0.9)]


def place(points, centre, scale):
    cx, cy = centre
    return [(cx + x * scale, cy + y * scale) for x, y in points]


def ship_layers(shape, centre, scale):
    """Coverage masks of the hull, the lit windows and the engine positions in pixels."""
    hulls, windows, engines = shape
    size = EMBLEM_SIZE
    hull = sp.polygon_mask(size, [place(p, centre, scale) for p in hulls])
    boxes = []
    for x, y, rx, ry in windows:
        (px, py), = place([(x, y)], centre, scale)
        boxes.append((px - rx * scale, py - ry * scale, px + rx * scale, py + ry * scale))
    window = sp.polygon_mask(size, [], ellipses=boxes)
    return hull, window, place(engines, centre, scale)


def paint_ship(image, shape, centre, scale, accent):
    """Hull lit from the upper left, a rim of the player's colour, glowing engines."""
    hull, window, engines = ship_layers(shape, centre, scale)
    x, y = np.meshgrid(np.arange(EMBLEM_SIZE), np.arange(EMBLEM_SIZE))
    light = np.clip(0.9 - ((x - centre[0]) + (y - centre[1])) / (2.6 * scale), 0.25, 1.1)
    # A raised spine: the half facing the light is brighter, which reads as a bevelled hull.
    light = light * (1.0 + 0.22 * np.tanh((centre[0] - x) / 2.5))
    metal = sp.hex_to_rgb("#4a5572") * light[..., None]
    inner = sp.blur(np.repeat(hull[..., None], 3, axis=2), 2.5)[..., 0]
    rim = np.clip(hull - inner, 0, 1) * 2.5
    image = sp.over(image, hull, metal)
    image = image + rim[..., None] * accent * 0.8
    image = sp.over(image, window * hull.clip(0.0, 1.0), accent * 1.2)
    for ex, ey in engines:
        image = image + sp.soft_ellipse(EMBLEM_SIZE, ex, ey + 4, 0.13 * scale, 0.2 * scale,
                                        1.0)[..., None] * accent * 1.6
    return image


def emblem_backdrop(rng, accent_stops, accent):
    size = EMBLEM_SIZE
    image = night_sky(rng, size, accent_stops, density=0.9)
    x, y = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    distance = np.hypot(x - EMBLEM_CENTRE[0], y - EMBLEM_CENTRE[1])
    badge = np.exp(-((distance - 76) / 2.0) ** 2) + np.exp(-((distance - 76) / 12.0) ** 2) * 0.3
    return image + badge[..., None] * accent * 0.7


def emblem_picture(seed, shape, stops):
    rng = np.random.default_rng(seed)
    accent = sp.hex_to_rgb(stops[2][1])
    image = emblem_backdrop(rng, stops, accent)
    image = paint_ship(image, shape, EMBLEM_CENTRE, 58, accent)
    # The player's label and score lie over the upper part, a WINNER label over the middle.
    image = sp.darken(image, sp.soft_rect(EMBLEM_SIZE, 0, 0, EMBLEM_SIZE, 125, 60), 0.75)
    image = sp.darken(image, sp.soft_rect(EMBLEM_SIZE, 30, 120, EMBLEM_SIZE - 30, 165, 25), 0.35)
    return sp.to_image(sp.tonemap(image, 1.3))


def planet_picture(seed):
    """The fifth emblem belongs to no player: a ringed planet in violet light."""
    rng = np.random.default_rng(seed)
    size = EMBLEM_SIZE
    stops = [(0, "#05040f"), (0.4, "#251055"), (0.75, "#6a46d0"), (1, "#c4b0ff")]
    image = night_sky(rng, size, stops, density=0.9)
    x, y = np.meshgrid(np.arange(size) + 0.5, np.arange(size) + 0.5)
    cx, cy, radius = 160, 190, 92
    dx, dy = (x - cx) / radius, (y - cy) / radius
    disc = 1 - sp.smoothstep(0.985, 1.0, np.hypot(dx, dy))
    z = np.sqrt(np.clip(1 - dx * dx - dy * dy, 0, 1))
    lit = np.clip(-0.6 * dx - 0.45 * dy + 0.65 * z, 0, 1)
    bands = sp.spectral_noise(rng, size, 3.0)[np.clip((dy * 40 + 150).astype(int), 0, size - 1), x.astype(int) // 6]
    surface = sp.colour_ramp(bands, [(0, "#2a1660"), (0.5, "#5b3aa8"), (1, "#a98be8")])
    image = sp.over(image, disc, surface * (lit ** 1.3)[..., None] + sp.hex_to_rgb("#05030c"))
    atmosphere = np.exp(-((np.hypot(dx, dy) - 1.0) / 0.04) ** 2) * np.clip(-dx - dy + 0.4, 0, 1)
    image = image + atmosphere[..., None] * sp.hex_to_rgb("#8fb0ff")
    image = planet_ring(image, x, y, (cx, cy, radius), disc)
    image = sp.darken(image, sp.soft_rect(size, 0, 0, size, 100, 60), 0.6)
    return sp.to_image(sp.tonemap(image, 1.3))


def planet_ring(image, x, y, planet, disc):
    """A tilted ring; its far half is hidden by the planet's disc."""
    cx, cy, radius = planet
    u = (x - cx) * np.cos(-0.35) - (y - cy) * np.sin(-0.35)
    v = (x - cx) * np.sin(-0.35) + (y - cy) * np.cos(-0.35)
    distance = np.hypot(u / (radius * 1.75), v / (radius * 0.42))
    ring = sp.smoothstep(0.78, 0.82, distance) * (1 - sp.smoothstep(0.97, 1.0, distance))
    ring = ring * (0.6 + 0.4 * np.cos(distance * 90) ** 2)
    behind = (v < 0) * disc
    ring = ring * (1 - behind)
    return sp.over(image, ring * 0.85, sp.hex_to_rgb("#b9a4f0") * np.clip(1 - u / 300, 0.4, 1)[..., None])


EMBLEMS = [
    ("score1.jpg", 201, ship_arrow, [(0, "#03060d"), (0.4, "#0c3550"), (0.7, "#35b8e0"), (1, "#9ae8ff")]),
    ("score2.jpg", 202, ship_claw, [(0, "#07040d"), (0.4, "#3a0c30"), (0.7, "#e0466e"), (1, "#ffb0c4")]),
    ("score3.jpg", 203, ship_disc, [(0, "#03070b"), (0.4, "#0b3a34"), (0.7, "#3fd09a"), (1, "#a8ffd8")]),
    ("score4.jpg", 204, ship_mantis, [(0, "#07050b"), (0.4, "#3a240c"), (0.7, "#e0a040"), (1, "#ffd890")]),
]


# ---------------------------------------------------------------- saving

def save_jpeg(picture, path, **options):
    picture.save(path, "JPEG", **{**JPEG_OPTIONS, **options})


def save_small_jpeg(picture, path):
    """Highest quality that keeps the file under the emblem size budget."""
    for quality in range(90, EMBLEM_MIN_QUALITY - 1, -1):
        buffer = io.BytesIO()
        picture.save(buffer, "JPEG", quality=quality, optimize=True, subsampling=2)
        if buffer.tell() <= EMBLEM_MAX_BYTES or quality == EMBLEM_MIN_QUALITY:
            Path(path).write_bytes(buffer.getvalue())
            return quality
    return None


def main(data_dir):
    data = Path(data_dir)
    data.mkdir(parents=True, exist_ok=True)
    for name, seed, stops in SLOT_THEMES:
        save_jpeg(slot_picture(seed, stops), data / name)
    save_jpeg(turn_picture(301), data / "turn.jpg")
    for name, seed, ship, stops in EMBLEMS:
        save_small_jpeg(emblem_picture(seed, ship(), stops), data / name)
    save_small_jpeg(planet_picture(205), data / "score5.jpg")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
