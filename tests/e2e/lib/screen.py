#!/usr/bin/python3
# Reads the X screen as a player sees it: captures it with xwd, waits for it to change and
# settle, and compares named regions of the 1920x1080 game screen between two captures.
# Knows the screen layout only as areas a person would point at; nothing about the game's code.

import argparse
import os
import subprocess
import time

WIDTH, HEIGHT = 1920, 1080
BACKGROUND = (60, 60, 60)

# The screen cut into areas that together cover every pixel, so a step can be checked to
# change nothing outside the areas it is allowed to reach. (x0, y0, x1, y1), ends excluded.
REGIONS = {
    "journey": (0, 0, 960, 52),          # "Start journey", "Game Turn: k of 8", "End Journey"
    "name": (960, 0, 1920, 52),          # the star system's name
    "help": (0, 52, 1920, 106),          # the two fixed help lines
    "notice": (0, 106, 1920, 138),       # the strip above the Collection Bay line
    "bay": (0, 138, 1440, 262),          # Collection Bay line; the winner line on the end screen
    "scores": (0, 262, 1440, 618),       # score pictures, labels, scores, WINNER / LOSER
    "turn": (1440, 138, 1920, 618),      # the turn button with its caption
    "slot1": (0, 618, 480, 1080),
    "slot2": (480, 618, 960, 1080),
    "slot3": (960, 618, 1440, 1080),
    "slot4": (1440, 618, 1920, 1080),
}


class Screen:
    """One capture: rows of 4-byte pixels in the server's order (blue, green, red, pad).
    xwd writes 3-byte pixels instead when what it reads mixes visuals (a window with an
    OpenGL child under Wine); those are widened to the same layout."""

    def __init__(self, data):
        if len(data) < 100:
            raise SystemExit(f"not a capture: {len(data)} bytes")
        header = [int.from_bytes(data[i:i + 4], "big") for i in range(0, 100, 4)]
        header_size, width, height = header[0], header[4], header[5]
        bits_per_pixel, stride, colours = header[11], header[12], header[19]
        if (width, height) != (WIDTH, HEIGHT) or bits_per_pixel not in (24, 32) or header[7] != 0:
            raise SystemExit(f"unexpected screen: {width}x{height}, {bits_per_pixel} bits, "
                             f"byte order {header[7]}")
        start = header_size + 12 * colours
        if len(data) < start + stride * height:
            raise SystemExit(f"a capture cut short: {len(data)} bytes, {start + stride * height} wanted")
        size = bits_per_pixel // 8
        if size == 4 and stride == 4 * width:   # the usual layout, taken as it is: much the quickest
            pixels = bytearray(memoryview(data)[start:start + stride * height])
        else:
            rows = b"".join(data[start + y * stride:start + y * stride + size * width] for y in range(height))
            pixels = bytearray(4 * width * height)
            for channel in range(3):
                pixels[channel::4] = rows[channel::size]
        pixels[3::4] = bytes(width * height)   # the pad byte is 0: it is not seen, nor kept stable
        self.stride = 4 * width
        self.pixels = pixels

    def row(self, y, x0, x1):
        offset = y * self.stride
        return self.pixels[offset + 4 * x0:offset + 4 * x1]

    def pixel(self, x, y):
        blue, green, red = self.row(y, x, x + 1)[:3]
        return red, green, blue


def capture():
    """The whole screen, or only the window SCREEN_WINDOW names when it is set."""
    window = os.environ.get("SCREEN_WINDOW")
    where = ["-id", window] if window else ["-root"]
    return subprocess.run(["xwd", *where, "-silent"], check=True, stdout=subprocess.PIPE).stdout


def load(path):
    with open(path, "rb") as file:
        return Screen(file.read())


def differing_pixels(a, b, region):
    """Counts the pixels of region that differ and returns (count, bounding box or None)."""
    x0, y0, x1, y1 = REGIONS[region]
    count, box = 0, None
    for y in range(y0, y1):
        row_a, row_b = a.row(y, x0, x1), b.row(y, x0, x1)
        if row_a == row_b:
            continue
        for x in range(x1 - x0):
            if row_a[4 * x:4 * x + 3] != row_b[4 * x:4 * x + 3]:
                count += 1
                bx0, by0, bx1, by1 = box or (x0 + x, y, x0 + x, y)
                box = (min(bx0, x0 + x), by0, max(bx1, x0 + x), y)
    return count, box


def region_differs(a, b, region):
    x0, y0, x1, y1 = REGIONS[region]
    return any(a.row(y, x0, x1) != b.row(y, x0, x1) for y in range(y0, y1))


def settled_capture(condition, timeout):
    """Captures until condition(screen) holds on two identical captures in a row: a frame
    that is still being copied to the screen never counts. Returns (data, screen) or None."""
    deadline = time.monotonic() + timeout
    previous = None
    while time.monotonic() < deadline:
        data = capture()
        screen = Screen(data)
        if previous is not None and screen.pixels == previous.pixels:
            return data, screen
        previous = screen if condition(screen) else None
        if previous is None:
            time.sleep(0.1)
    return None


def save(path, data):
    with open(path, "wb") as file:
        file.write(data)


def names(texts):
    """Region names from one or more comma-separated lists."""
    if isinstance(texts, str):
        texts = [texts]
    return [name for text in texts or [] for name in text.split(",") if name]


def describe(a, b, regions):
    parts = []
    for region in regions:
        count, box = differing_pixels(a, b, region)
        parts.append(f"{region} ({count} pixels in {box})" if count else region)
    return ", ".join(parts)


def command_shot(args):
    """A settled capture of whatever is on the screen now."""
    result = settled_capture(lambda screen: True, args.timeout)
    if result is None:
        raise SystemExit("the screen never settled")
    save(args.output, result[0])


def command_first_frame(args):
    """Waits until the game has drawn a frame: the top right corner shows the background."""
    result = settled_capture(lambda screen: screen.pixel(WIDTH - 10, 10) == BACKGROUND, args.timeout)
    if result is None:
        raise SystemExit(f"no frame of the game within {args.timeout} s")
    save(args.output, result[0])


def command_step(args):
    """After one action: waits until every region in --must has changed, then checks that
    nothing outside --must and --may changed."""
    before = load(args.before)
    must, may = names(args.must), names(args.may)
    unknown = [region for region in must + may if region not in REGIONS]
    if unknown:
        raise SystemExit(f"unknown regions: {unknown}")
    changed = lambda screen: all(region_differs(before, screen, region) for region in must)
    result = settled_capture(changed, args.timeout)
    if result is None:
        data = capture()
        missing = [region for region in must if not region_differs(before, Screen(data), region)]
        save(args.after, data)
        raise SystemExit(f"{args.what}: no change within {args.timeout} s in: {', '.join(missing)}")
    save(args.after, result[0])
    after = result[1]
    forbidden = [region for region in REGIONS if region not in must + may]
    stray = [region for region in forbidden if region_differs(before, after, region)]
    if stray:
        raise SystemExit(f"{args.what}: changed where it cannot reach: {describe(before, after, stray)}")


def command_still(args):
    """Captures for a while and fails on the first change anywhere."""
    before = load(args.before)
    deadline = time.monotonic() + args.seconds
    while time.monotonic() < deadline:
        data = capture()
        screen = Screen(data)
        moved = [region for region in REGIONS if region_differs(before, screen, region)]
        if moved:
            save(args.after, data)
            raise SystemExit(f"{args.what}: the screen changed in {describe(before, screen, moved)}")
        time.sleep(0.2)


def command_same(args):
    """Fails unless two captures agree in every region except those excepted."""
    a, b = load(args.first), load(args.second)
    excepted = names(args.exclude)
    moved = [region for region in REGIONS if region not in excepted and region_differs(a, b, region)]
    if moved:
        raise SystemExit(f"{args.what}: differs in {describe(a, b, moved)}")


def command_regions_changed(args):
    """Prints the regions in which two captures differ, or "none". Unlike same, it answers
    either way with success: only an error (an unreadable capture) is a failure."""
    a, b = load(args.first), load(args.second)
    moved = [region for region in REGIONS if region_differs(a, b, region)]
    print(", ".join(moved) if moved else "none")


def command_wait_unlike(args):
    """Captures until the region matches none of the reference captures."""
    references = [load(path) for path in args.references]
    unlike = lambda screen: all(region_differs(ref, screen, args.region) for ref in references)
    result = settled_capture(unlike, args.timeout)
    if result is None:
        raise SystemExit(f"{args.what}: {args.region} still looked like a reference after {args.timeout} s")
    save(args.output, result[0])


def command_wait_same(args):
    """Captures until the whole screen, or the regions named in --only, is the reference
    capture, pixel for pixel."""
    reference = load(args.reference)
    only = names(args.only) or list(REGIONS)
    unknown = [region for region in only if region not in REGIONS]
    if unknown:
        raise SystemExit(f"unknown regions: {unknown}")
    same = lambda screen: not any(region_differs(reference, screen, region) for region in only)
    result = settled_capture(same, args.timeout)
    if result is None:
        data = capture()
        save(args.output, data)
        screen = Screen(data)
        moved = [region for region in only if region_differs(reference, screen, region)]
        raise SystemExit(f"{args.what}: after {args.timeout} s the screen still differs in "
                         f"{describe(reference, screen, moved)}")
    save(args.output, result[0])


def command_background_share(args):
    """Prints the share of the region's pixels that show the bare background, in percent."""
    screen = load(args.capture)
    x0, y0, x1, y1 = REGIONS[args.region]
    # Pad bytes are zero, so the pattern can only match a whole pixel.
    pattern = bytes(reversed(BACKGROUND)) + b"\0"
    bare = sum(screen.row(y, x0, x1).count(pattern) for y in range(y0, y1))
    print(100 * bare // ((x1 - x0) * (y1 - y0)))


def parser():
    top = argparse.ArgumentParser(description="reads and compares the game screen")
    commands = top.add_subparsers(dest="command", required=True)

    def add(name, function, *arguments, timeout=True):
        sub = commands.add_parser(name)
        for argument in arguments:
            sub.add_argument(argument)
        if timeout:
            sub.add_argument("--timeout", type=float, default=20)
        sub.set_defaults(function=function)
        return sub

    add("shot", command_shot, "output")
    add("first-frame", command_first_frame, "output")
    step = add("step", command_step, "what", "before", "after")
    for option in ("--must", "--may"):
        step.add_argument(option, action="append", help="regions, comma separated; may repeat")
    still = add("still", command_still, "what", "before", "after", timeout=False)
    still.add_argument("--seconds", type=float, default=1)
    same = add("same", command_same, "what", "first", "second", timeout=False)
    same.add_argument("--exclude", default="")
    add("regions-changed", command_regions_changed, "first", "second", timeout=False)
    unlike = add("wait-unlike", command_wait_unlike, "what", "output", "region")
    unlike.add_argument("references", nargs="+")
    wait_same = add("wait-same", command_wait_same, "what", "reference", "output")
    wait_same.add_argument("--only", default="", help="regions, comma separated; all when empty")
    add("background-share", command_background_share, "capture", "region", timeout=False)
    return top


if __name__ == "__main__":
    arguments = parser().parse_args()
    arguments.function(arguments)
