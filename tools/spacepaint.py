# Painting helpers shared by the picture generator: noise fields, nebula colouring,
# star fields, soft masks and polygon drawing, all on float RGB arrays in 0..1.
# Every function takes its randomness from the numpy Generator it is handed.

import numpy as np
from PIL import Image, ImageDraw, ImageFilter


def grid(size):
    """Pixel-centre coordinates in -1..1, x to the right and y downwards."""
    axis = (np.arange(size) + 0.5) / size * 2.0 - 1.0
    return np.meshgrid(axis, axis)


def spectral_noise(rng, size, beta):
    """Cloud-like noise with a 1/f^beta power spectrum, scaled to 0..1.

    Made in the frequency domain, so it tiles and costs one FFT whatever its roughness."""
    white = rng.standard_normal((size, size))
    freq = np.fft.fftfreq(size)
    fx, fy = np.meshgrid(freq, freq)
    radius = np.hypot(fx, fy)
    radius[0, 0] = 1.0
    field = np.real(np.fft.ifft2(np.fft.fft2(white) / radius ** (beta / 2.0)))
    return normalise(field)


def normalise(field, low_pct=0.5, high_pct=99.5):
    low, high = np.percentile(field, [low_pct, high_pct])
    return np.clip((field - low) / (high - low), 0.0, 1.0)


def smoothstep(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def ridged(field):
    """Thin bright filaments where the noise crosses its middle value."""
    return (1.0 - np.abs(field * 2.0 - 1.0)) ** 4


def hex_to_rgb(code):
    code = code.lstrip("#")
    return np.array([int(code[i:i + 2], 16) / 255.0 for i in (0, 2, 4)])


def colour_ramp(values, stops):
    """Map 0..1 values through (position, '#rrggbb') stops to RGB."""
    positions = [p for p, _ in stops]
    colours = np.array([hex_to_rgb(c) for _, c in stops])
    out = np.empty(values.shape + (3,))
    for channel in range(3):
        out[..., channel] = np.interp(values, positions, colours[:, channel])
    return out


def nebula(rng, size, stops, density=1.0, dust=0.55):
    """Soft gas clouds with faint filaments and dark dust lanes, coloured through a ramp,
    over a wide violet wash that every picture shares."""
    clouds = spectral_noise(rng, size, 3.9)
    detail = spectral_noise(rng, size, 2.6)
    filaments = ridged(spectral_noise(rng, size, 3.1)) * smoothstep(0.35, 0.8, clouds)
    lanes = smoothstep(0.5, 0.9, spectral_noise(rng, size, 3.4))
    gas = smoothstep(0.3, 1.0, clouds * 0.85 + detail * 0.15)
    glow = np.clip(gas * 0.8 + filaments * 0.35, 0.0, 1.0) * (1.0 - dust * lanes) * density
    wash = smoothstep(0.2, 1.0, spectral_noise(rng, size, 4.2))[..., None] * hex_to_rgb("#1a1240")
    return colour_ramp(glow, stops) * glow[..., None] ** 0.7 + wash * 0.6


def add_stars(rng, image, count, brightest=1.0, spikes=0):
    """Scatter point stars with a soft glow; the brightest few get cross spikes."""
    size = image.shape[0]
    xs = rng.uniform(0, size, count)
    ys = rng.uniform(0, size, count)
    power = brightest * rng.pareto(2.2, count).clip(0, 6) / 6.0 + 0.05
    tints = star_tints(rng, count)
    for x, y, p, tint in zip(xs, ys, power, tints):
        splat_star(image, x, y, p, tint, radius=0.6 + 1.6 * p)
    for index in np.argsort(power)[::-1][:spikes]:
        draw_spikes(image, xs[index], ys[index], tints[index], 0.5 + power[index])
    return image


def star_tints(rng, count):
    warm = np.array([1.0, 0.86, 0.72])
    cold = np.array([0.70, 0.82, 1.0])
    mix = rng.uniform(0, 1, count)[:, None]
    return cold * mix + warm * (1.0 - mix)


def splat_star(image, x, y, power, tint, radius):
    size = image.shape[0]
    reach = int(np.ceil(radius * 3))
    x0, x1 = max(int(x) - reach, 0), min(int(x) + reach + 1, size)
    y0, y1 = max(int(y) - reach, 0), min(int(y) + reach + 1, size)
    if x0 >= x1 or y0 >= y1:
        return
    gx, gy = np.meshgrid(np.arange(x0, x1) + 0.5 - x, np.arange(y0, y1) + 0.5 - y)
    spot = np.exp(-(gx * gx + gy * gy) / (2.0 * radius * radius * 0.35))
    image[y0:y1, x0:x1] += spot[..., None] * tint * power * 1.6


def draw_spikes(image, x, y, tint, length_scale):
    size = image.shape[0]
    gx, gy = np.meshgrid(np.arange(size) + 0.5 - x, np.arange(size) + 0.5 - y)
    length = 18.0 * length_scale
    horizontal = np.exp(-np.abs(gx) / length) * np.exp(-(gy * gy) / 0.8)
    vertical = np.exp(-np.abs(gy) / length) * np.exp(-(gx * gx) / 0.8)
    image += (horizontal + vertical)[..., None] * tint * 0.35


def soft_rect(size, left, top, right, bottom, feather):
    """1 inside the rectangle (pixel units), falling smoothly to 0 over `feather` pixels."""
    axis = np.arange(size) + 0.5
    gx, gy = np.meshgrid(axis, axis)
    inside_x = smoothstep(left - feather, left, gx) * (1 - smoothstep(right, right + feather, gx))
    inside_y = smoothstep(top - feather, top, gy) * (1 - smoothstep(bottom, bottom + feather, gy))
    return inside_x * inside_y


def soft_ellipse(size, cx, cy, rx, ry, feather=0.6):
    """1 at the centre, 0 outside the ellipse; `feather` is the fraction that fades."""
    axis = np.arange(size) + 0.5
    gx, gy = np.meshgrid(axis, axis)
    distance = np.hypot((gx - cx) / rx, (gy - cy) / ry)
    return 1.0 - smoothstep(1.0 - feather, 1.0, distance)


def darken(image, mask, amount):
    return image * (1.0 - amount * mask)[..., None]


def tonemap(image, exposure=1.0):
    """Soft shoulder so bright gas and stars saturate gently instead of clipping."""
    return 1.0 - np.exp(-image * exposure)


def blur(image, radius):
    """Gaussian blur of a float RGB image through Pillow, one channel at a time."""
    channels = []
    for channel in range(3):
        plane = Image.fromarray(np.uint8(np.clip(image[..., channel], 0, 1) * 255))
        channels.append(np.asarray(plane.filter(ImageFilter.GaussianBlur(radius)), float) / 255)
    return np.stack(channels, axis=-1)


def polygon_mask(size, polygons, supersample=4, ellipses=()):
    """Antialiased coverage of polygons (lists of (x, y) in pixels) and ellipse boxes."""
    big = Image.new("L", (size * supersample, size * supersample), 0)
    pen = ImageDraw.Draw(big)
    for points in polygons:
        pen.polygon([(x * supersample, y * supersample) for x, y in points], fill=255)
    for box in ellipses:
        pen.ellipse([v * supersample for v in box], fill=255)
    small = big.resize((size, size), Image.LANCZOS)
    return np.asarray(small, float) / 255.0


def over(image, mask, colour):
    """Paint `colour` (an RGB triple or an RGB array) over the image through a 0..1 mask."""
    return image * (1.0 - mask[..., None]) + np.asarray(colour) * mask[..., None]


def to_image(image):
    return Image.fromarray(np.uint8(np.clip(image, 0.0, 1.0) * 255.0 + 0.5))
