# Encodes a seamless WAV loop to MP3 with lame and measures the seam of the result as a
# gapless player decodes it (lame's own decoder honours the encoder-delay and padding
# figures in the LAME header, as libmpg123 does). Shared by make_music.py and check_music.py.

import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

LAME_OPTIONS = ["--quiet", "-b", "128", "-q", "2", "--noreplaygain"]


# Samples of the loop's own end put before its start, and of its start after its end,
# before encoding: the encoder then sees the seam in context instead of silence.
WRAP = 1152
# In an MPEG-1 stereo file the LAME header starts 156 bytes into the first frame: 4 bytes
# of frame header, 32 of side information, then "Info", flags, counts and a 100-byte index.
INFO_TO_LAME = 156


def encode_loop(wav, mp3):
    """Encode a loop so that a gapless decoder returns it sample for sample, seam included.

    MP3 frames overlap, so an encoder treats the file's start and end as cut from silence
    and spends its worst error exactly at the seam. We encode the loop with WRAP samples of
    wrap-around on both sides and then raise the encoder-delay and padding figures in the
    LAME header by WRAP, so gapless decoders drop the wrap-around again."""
    pcm, rate = read_wav(wav)
    with tempfile.TemporaryDirectory() as scratch:
        wrapped = Path(scratch) / "wrapped.wav"
        write_wav(wrapped, np.concatenate([pcm[-WRAP:], pcm, pcm[:WRAP]]), rate)
        subprocess.run(["lame", *LAME_OPTIONS, str(wrapped), str(mp3)], check=True)
    data = bytearray(Path(mp3).read_bytes())
    widen_gapless_trim(data, WRAP)
    Path(mp3).write_bytes(bytes(data))


def widen_gapless_trim(data, extra):
    """Add `extra` samples to the delay and padding (12 bits each) of the LAME header."""
    lame = data.find(b"LAME", 0, 4096)
    frame = lame - INFO_TO_LAME
    if frame < 0 or data[frame] != 0xFF or data[frame + 36:frame + 40] not in (b"Info", b"Xing"):
        raise ValueError("no LAME header where a 44.1 kHz stereo MPEG-1 file has it")
    packed = int.from_bytes(data[lame + 21:lame + 24], "big")
    delay, padding = (packed >> 12) + extra, (packed & 0xFFF) + extra
    if delay > 0xFFF or padding > 0xFFF:
        raise ValueError("encoder delay or padding too large for the LAME header")
    data[lame + 21:lame + 24] = ((delay << 12) | padding).to_bytes(3, "big")
    tag_end = lame + 34           # the header ends with a CRC of everything before it
    data[tag_end:tag_end + 2] = crc16(data[frame:tag_end]).to_bytes(2, "big")


def crc16(chunk):
    """CRC-16 as LAME computes it for its header (polynomial 0x8005, reflected, start 0)."""
    crc = 0
    for byte in chunk:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def write_wav(path, pcm, rate):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(pcm.shape[1])
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.astype("<i2").tobytes())


def read_wav(path):
    """Samples as an (n, channels) int array, and the sample rate."""
    with wave.open(str(path), "rb") as source:
        frames = source.readframes(source.getnframes())
        pcm = np.frombuffer(frames, "<i2").reshape(-1, source.getnchannels())
        return pcm.astype(np.int64), source.getframerate()


def decode(mp3):
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "decoded.wav"
        subprocess.run(["lame", "--quiet", "--decode", str(mp3), str(wav)], check=True)
        return read_wav(wav)


def seam_report(pcm, rate):
    """Figures that tell whether the loop joins: the step from the last sample to the first
    against the ordinary steps between neighbouring samples, plus level and length."""
    steps = np.abs(np.diff(pcm, axis=0))
    seam = np.abs(pcm[0] - pcm[-1])
    level = pcm / 32768.0
    return {
        "seconds": len(pcm) / rate,
        "rate": rate,
        "seam_step": seam.max(),
        "step_p99": np.percentile(steps, 99),
        "step_max": steps.max(),
        "steps_near_seam_max": max(steps[:64].max(), steps[-64:].max()),
        "rms_dbfs": 20 * np.log10(np.sqrt(np.mean(level ** 2))),
        "peak_dbfs": 20 * np.log10(np.abs(level).max()),
        "clipped": int(np.sum(np.abs(pcm) >= 32767)),
    }


def format_report(report):
    return ", ".join(f"{key} {value:.2f}" if isinstance(value, float) else f"{key} {value}"
                     for key, value in report.items())
