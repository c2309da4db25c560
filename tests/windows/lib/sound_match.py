#!/usr/bin/python3
# Whether two recordings of SDL's disk audio driver (signed 16-bit little-endian stereo
# at 44.1 kHz) play the same music: each from its first audible sample, the second
# aligned to the first within a tenth of a second (decoders differ in how much of an
# MP3's encoder delay they skip), then compared sample by sample over the stretch given.
# Prints the alignment and the error; exits 1 when they differ.

import argparse
import sys

import numpy as np

RATE = 44100
AUDIBLE = 64                # about -54 dB below full scale
SEARCH = RATE // 10         # how far the second may be shifted, in frames
PROBE = 4096                # frames compared while aligning


def load(path, seconds):
    frames = np.fromfile(path, dtype="<i2", count=2 * int(seconds * RATE)).astype(np.float64)
    return frames[: len(frames) // 2 * 2].reshape(-1, 2)


def first_audible(sound, what):
    loud = np.nonzero(np.abs(sound).max(axis=1) >= AUDIBLE)[0]
    if len(loud) == 0:
        sys.exit(f"{what}: nothing audible")
    return int(loud[0])


def main():
    top = argparse.ArgumentParser(description="compares two recordings of the same music")
    top.add_argument("reference")
    top.add_argument("other")
    top.add_argument("--seconds", type=float, default=2.0, help="how much music to compare")
    top.add_argument("--tolerance", type=float, default=0.01,
                     help="largest error, as a share of the reference's own RMS level")
    args = top.parse_args()
    reference = load(args.reference, args.seconds + 5)
    other = load(args.other, args.seconds + 5)
    start = first_audible(reference, "reference")
    other_start = first_audible(other, "other")
    length = int(args.seconds * RATE)
    wanted = reference[start:start + length]
    if len(wanted) < length:
        sys.exit(f"the reference holds less than {args.seconds} s of music")

    probe = wanted[:PROBE, 0]
    lags = range(max(-other_start, -SEARCH), SEARCH + 1)
    errors = [np.mean((other[other_start + lag:other_start + lag + PROBE, 0] - probe) ** 2)
              if other_start + lag + PROBE <= len(other) else np.inf for lag in lags]
    lag = lags[int(np.argmin(errors))]
    got = other[other_start + lag:other_start + lag + length]
    if len(got) < length:
        sys.exit(f"the other recording holds less than {args.seconds} s of music")
    level = np.sqrt(np.mean(wanted ** 2))
    error = np.sqrt(np.mean((got - wanted) ** 2)) / level
    print(f"aligned {lag} frames after the other's first sound; error {error:.6f} of the level {level:.0f}")
    if not error <= args.tolerance:   # an error that is no number (NaN) fails too
        sys.exit(f"the recordings differ: error {error:.4f} > {args.tolerance}")


if __name__ == "__main__":
    main()
