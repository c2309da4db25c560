#!/usr/bin/python3
# Checks the music file the way the game will play it: decodes it gaplessly with lame and,
# when the library is present, with libmpg123 (the decoder behind the game's sound
# system), then tests length, rate, level, clipping, size and the loop seam.
#   tools/check_music.py [data/vorlanthmusic.mp3]      exit status 1 on a failed check

import ctypes
import ctypes.util
import sys
from pathlib import Path

import numpy as np

import mp3loop

MAX_BYTES = 2 * 1024 * 1024
MPG123_DONE, MPG123_NEW_FORMAT, MPG123_OK = -12, -11, 0
MPG123_STEREO, MPG123_ENC_SIGNED_16 = 2, 0xD0


def decode_with_mpg123(mp3, rate):
    """All samples of the file as libmpg123 hands them to a player, or None without it."""
    name = ctypes.util.find_library("mpg123")
    if name is None:
        return None
    lib = ctypes.CDLL(name)
    lib.mpg123_new.restype = ctypes.c_void_p
    lib.mpg123_init()
    handle = ctypes.c_void_p(lib.mpg123_new(None, None))
    lib.mpg123_format_none(handle)
    lib.mpg123_format(handle, ctypes.c_long(rate), MPG123_STEREO, MPG123_ENC_SIGNED_16)
    if lib.mpg123_open(handle, str(mp3).encode()) != MPG123_OK:
        return None
    chunks = read_all(lib, handle)
    lib.mpg123_close(handle)
    lib.mpg123_delete(handle)
    return np.frombuffer(b"".join(chunks), "<i2").reshape(-1, 2).astype(np.int64)


def read_all(lib, handle):
    buffer = ctypes.create_string_buffer(65536)
    done = ctypes.c_size_t()
    chunks = []
    while True:
        status = lib.mpg123_read(handle, buffer, len(buffer), ctypes.byref(done))
        chunks.append(buffer.raw[:done.value])
        if status not in (MPG123_OK, MPG123_NEW_FORMAT):
            return chunks


def failures(report, size):
    problems = []
    if not 60 <= report["seconds"] <= 120:
        problems.append("length outside 60..120 s")
    if report["rate"] != 44100:
        problems.append("sample rate is not 44100")
    if report["clipped"]:
        problems.append("clipped samples")
    if report["seam_step"] > report["step_p99"]:
        problems.append("seam step larger than 99% of neighbouring steps")
    if size > MAX_BYTES:
        problems.append("file larger than 2 MB")
    return problems


def main(mp3):
    size = Path(mp3).stat().st_size
    pcm, rate = mp3loop.decode(mp3)
    results = [("lame --decode", pcm, rate)]
    other = decode_with_mpg123(mp3, rate)
    if other is not None:
        results.append(("libmpg123", other, rate))
    problems = []
    for decoder, samples, sample_rate in results:
        report = mp3loop.seam_report(samples, sample_rate)
        print(f"{decoder}: {len(samples)} frames, {mp3loop.format_report(report)}")
        problems += [f"{decoder}: {p}" for p in failures(report, size)]
    print(f"file size {size} bytes")
    for problem in problems:
        print("FAILED:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    default = Path(__file__).resolve().parent.parent / "data" / "vorlanthmusic.mp3"
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else default))
