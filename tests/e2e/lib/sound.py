#!/usr/bin/python3
# Listens to the game as SDL's disk audio driver records it: signed 16-bit little-endian
# stereo at 44.1 kHz, appended to one file in about real time. Only the sound written
# after a command starts counts, so each wait hears what the game plays from then on.

import argparse
import array
import os
import sys
import time

BYTES_PER_SECOND = 44100 * 2 * 2
FRAME_BYTES = 4
LISTEN_SECONDS = 0.3
# Quieter than this (about -54 dB below full scale) counts as no music at all.
AUDIBLE_PEAK = 64


def size_of(path):
    try:
        return os.path.getsize(path) // FRAME_BYTES * FRAME_BYTES
    except FileNotFoundError:
        return 0


def new_sound(path):
    """Yields, every LISTEN_SECONDS, the samples the game wrote since the last time."""
    offset = size_of(path)
    while True:
        time.sleep(LISTEN_SECONDS)
        end = size_of(path)
        samples = array.array("h")
        if end > offset:
            with open(path, "rb") as file:
                file.seek(offset)
                samples.frombytes(file.read(end - offset))
            if sys.byteorder != "little":
                samples.byteswap()
        offset = end
        yield samples


def peak(samples):
    return max((abs(sample) for sample in samples), default=0)


def wait_for_music(path, timeout):
    """Succeeds as soon as a stretch of new sound is audible."""
    deadline = time.monotonic() + timeout
    loudest = 0
    for samples in new_sound(path):
        loudest = max(loudest, peak(samples))
        if loudest >= AUDIBLE_PEAK:
            return
        if time.monotonic() > deadline:
            raise SystemExit(f"no music within {timeout} s (loudest sample {loudest})")


def wait_for_silence(path, timeout, hold):
    """Succeeds once the game has written `hold` seconds of pure zeros in a row."""
    deadline = time.monotonic() + timeout
    silent_bytes = 0
    for samples in new_sound(path):
        silent_bytes = silent_bytes + 2 * len(samples) if peak(samples) == 0 else 0
        if silent_bytes >= hold * BYTES_PER_SECOND:
            return
        if time.monotonic() > deadline:
            raise SystemExit(f"not silent for {hold} s within {timeout} s")


def main():
    top = argparse.ArgumentParser(description="waits for the game's recorded sound")
    top.add_argument("wait", choices=["music", "silence"])
    top.add_argument("file")
    top.add_argument("--timeout", type=float, default=15)
    top.add_argument("--hold", type=float, default=1.0, help="seconds of silence needed")
    arguments = top.parse_args()
    if arguments.wait == "music":
        wait_for_music(arguments.file, arguments.timeout)
    else:
        wait_for_silence(arguments.file, arguments.timeout, arguments.hold)


if __name__ == "__main__":
    main()
