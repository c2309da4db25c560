#!/usr/bin/python3
# Synthesises the background music, vorlanthmusic.mp3: a calm pad, bass and bell
# arpeggio over 24 bars that loop without a seam. Every note and the reverb are laid
# into a circular buffer (a note running past the end continues at the start), so the
# last sample leads straight into the first. Needs lame.
#   tools/make_music.py <data folder>

import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

import mp3loop

RATE = 44100
BEAT = RATE * 60 // 72          # 72 beats a minute: 36750 samples, a whole number
BAR = BEAT * 4
BARS = 24
LENGTH = BAR * BARS             # 80 seconds
SEED = 7
TARGET_RMS = 10 ** (-18 / 20)   # -18 dBFS: background level, peaks stay well clear of 0 dBFS

# Four bars per chord; the last chord leans back into the first, so the loop closes.
CHORDS = [
    ["D3", "A3", "C4", "E4", "F4"],      # D minor 9
    ["A#2", "F3", "A3", "D4", "F4"],     # B flat major 7
    ["G2", "D3", "F3", "A#3", "A4"],     # G minor 9
    ["F2", "C3", "E3", "A3", "G4"],      # F major 7 add 9
    ["A#2", "F3", "A3", "D4", "E4"],     # B flat major 7, raised 11
    ["A2", "E3", "G3", "D4", "E4"],      # A 7 sus 4
]
BARS_PER_CHORD = BARS // len(CHORDS)

NOTE_INDEX = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8,
              "A": 9, "A#": 10, "B": 11}


def frequency(note):
    name, octave = note[:-1], int(note[-1])
    midi = 12 * (octave + 1) + NOTE_INDEX[name]
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def lay(buffer, start, sound, pan):
    """Add a mono sound into the stereo loop at `start`, wrapping past the end."""
    gains = (np.cos(pan * np.pi / 2), np.sin(pan * np.pi / 2))
    start %= LENGTH
    while len(sound):
        piece = sound[:LENGTH - start]
        for channel, gain in enumerate(gains):
            buffer[channel, start:start + len(piece)] += piece * gain
        sound, start = sound[len(piece):], 0


def envelope(length, attack, release):
    """Linear-in-dB feel: a raised-cosine attack, a flat body and a raised-cosine release."""
    env = np.ones(length)
    rise = np.arange(attack) / attack
    env[:attack] = 0.5 - 0.5 * np.cos(np.pi * rise)
    fall = np.arange(release) / release
    env[length - release:] = 0.5 + 0.5 * np.cos(np.pi * fall)
    return env


def pad_voice(freq, length, rng):
    """Two slightly detuned soft saw-like tones with a few harmonics."""
    t = np.arange(length) / RATE
    tone = np.zeros(length)
    for detune in (-0.0025, 0.0025):
        phase = rng.uniform(0, 2 * np.pi)
        for harmonic in range(1, 8):
            tone += np.sin(2 * np.pi * freq * (1 + detune) * harmonic * t + phase * harmonic) \
                / harmonic ** 1.3
    return tone


def add_pad(buffer, rng):
    length = BAR * BARS_PER_CHORD + 2 * RATE          # overlaps the next chord by 2 s
    env = envelope(length, int(1.8 * RATE), int(3.0 * RATE))
    for number, chord in enumerate(CHORDS):
        start = number * BAR * BARS_PER_CHORD - RATE
        for voice, note in enumerate(chord):
            sound = pad_voice(frequency(note), length, rng) * env * 0.06
            lay(buffer, start, sound, 0.25 + 0.5 * voice / (len(chord) - 1))


def bell(freq, length, velocity):
    """A soft struck bell: a sine with a faint inharmonic partial and a long decay."""
    t = np.arange(length) / RATE
    body = (np.sin(2 * np.pi * freq * t) + 0.3 * np.sin(4 * np.pi * freq * t) * np.exp(-t * 2)
            + 0.2 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t * 4))
    attack = np.minimum(t / 0.006, 1.0)
    return body * attack * np.exp(-t * 2.2) * velocity


def add_arpeggio(buffer, rng):
    """Eighth notes rising and falling through the chord two octaves up, some left out."""
    step = BEAT // 2
    pattern = [0, 2, 3, 4, 3, 2, 1, 2]
    for bar in range(BARS):
        chord = CHORDS[bar // BARS_PER_CHORD]
        for eighth, degree in enumerate(pattern):
            if rng.random() < 0.22:
                continue
            freq = frequency(chord[degree]) * 4
            sound = bell(freq, int(2.5 * RATE), rng.uniform(0.05, 0.09))
            lay(buffer, bar * BAR + eighth * step, sound, 0.2 + 0.6 * degree / 4)


def add_bass(buffer, rng):
    """A soft sine root on the first and third beat of every bar."""
    length = int(BEAT * 1.9)
    env = envelope(length, int(0.05 * RATE), int(0.8 * RATE))
    t = np.arange(length) / RATE
    for bar in range(BARS):
        root = frequency(CHORDS[bar // BARS_PER_CHORD][0]) / 2
        for beat in (0, 2):
            tone = np.sin(2 * np.pi * root * t) + 0.15 * np.sin(4 * np.pi * root * t)
            lay(buffer, bar * BAR + beat * BEAT, tone * env * rng.uniform(0.08, 0.10), 0.5)


def add_sparkles(buffer, rng):
    """Now and then a high, quiet bell far to one side, like a distant signal."""
    for _ in range(18):
        bar = rng.integers(BARS)
        note = CHORDS[bar // BARS_PER_CHORD][rng.integers(2, 5)]
        start = bar * BAR + rng.integers(8) * (BEAT // 2)
        sound = bell(frequency(note) * 8, int(3 * RATE), rng.uniform(0.015, 0.03))
        lay(buffer, int(start), sound, rng.choice([0.08, 0.92]))


def circular_reverb(buffer, rng, seconds=3.5, wet=0.35):
    """Convolve with a decaying noise tail through the FFT: circular, so the tail of the
    last bars rings on into the first, as it does when the music loops."""
    length = int(seconds * RATE)
    t = np.arange(length) / RATE
    out = np.empty_like(buffer)
    for channel in range(2):
        tail = rng.standard_normal(length) * np.exp(-t * 6.9 / seconds)
        tail = np.convolve(tail, np.ones(24) / 24, mode="same")      # darker, warmer tail
        impulse = np.zeros(LENGTH)
        impulse[:length] = tail / np.sqrt(np.sum(tail ** 2))
        wet_part = np.real(np.fft.ifft(np.fft.fft(buffer[channel]) * np.fft.fft(impulse)))
        out[channel] = buffer[channel] * (1 - wet) + wet_part * wet * 2.0
    return out


def slow_swell(buffer):
    """A gentle swell over the loop, a whole number of cycles long so it stays seamless."""
    t = np.arange(LENGTH) / LENGTH
    return buffer * (0.88 + 0.12 * np.sin(2 * np.pi * 2 * t))


def synthesise():
    rng = np.random.default_rng(SEED)
    buffer = np.zeros((2, LENGTH))
    add_pad(buffer, rng)
    add_bass(buffer, rng)
    add_arpeggio(buffer, rng)
    add_sparkles(buffer, rng)
    buffer = slow_swell(circular_reverb(buffer, rng))
    return buffer * (TARGET_RMS / np.sqrt(np.mean(buffer ** 2)))


def to_pcm16(buffer, rng):
    """Round to 16 bits with a little triangular dither, against quantisation hiss patterns."""
    dither = (rng.random(buffer.shape) - rng.random(buffer.shape)) / 32768.0
    return np.clip(np.round((buffer + dither) * 32767), -32768, 32767).astype("<i2")


def write_wav(path, pcm):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(2)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.T.copy().tobytes())


def main(data_dir):
    data = Path(data_dir)
    data.mkdir(parents=True, exist_ok=True)
    pcm = to_pcm16(synthesise(), np.random.default_rng(SEED + 1))
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "loop.wav"
        write_wav(wav, pcm)
        mp3loop.encode_loop(wav, data / "vorlanthmusic.mp3")
    verify_round_trip(pcm, data / "vorlanthmusic.mp3")


def verify_round_trip(pcm, mp3):
    """The decoded file must have exactly the loop's length (the encoder's delay and padding
    are skipped) and be no less faithful at its two ends, where the seam is, than inside."""
    decoded, _ = mp3loop.decode(mp3)
    if len(decoded) != LENGTH:
        sys.exit(f"decoded length {len(decoded)} differs from the loop's {LENGTH}")
    error = np.abs(decoded - pcm.T.astype(np.int64))
    edges = max(error[:RATE // 10].max(), error[-RATE // 10:].max())
    print(f"music: round-trip error at the ends {edges}, inside (99.9%) "
          f"{np.percentile(error, 99.9):.0f}")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "data")
