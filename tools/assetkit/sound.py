"""Sounds for the asset scripts: tones, noise and envelopes mixed as lists
of samples (-1 to 1), written as 16-bit mono WAV files.

The looping sounds should loop without a click: tones and beats in them
hold a whole number of periods over the sound's length (whole hertz over
whole seconds do), and noise is made seamless() by fading its end into its
start.
"""

import math
import os
import random
import struct

RATE = 11025


def silence(seconds):
    return [0.0] * int(RATE * seconds)


def tone(freq, seconds, level=0.5, decay=0.0, harmonics=(1.0,)):
    """A tone with its overtones (weights of the 1st, 2nd ... harmonic);
    decay is per second."""
    n = int(RATE * seconds)
    total = sum(abs(h) for h in harmonics) or 1.0
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(h * math.sin(2 * math.pi * freq * (k + 1) * t) for k, h in enumerate(harmonics))
        out.append(level * s / total * math.exp(-decay * t))
    return out


def noise(seconds, level, seed, smooth=0.0, decay=0.0):
    """Noise, low-passed by smooth (0 white .. 0.95 rumble)."""
    rng = random.Random(seed)
    n = int(RATE * seconds)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(level * last * math.exp(-decay * i / RATE))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def scale(samples, gain):
    return [s * gain for s in samples]


def pulses(pattern, period, seconds):
    """Repeats pattern (a list of samples) every period seconds."""
    n = int(RATE * seconds)
    step = int(RATE * period)
    out = [0.0] * n
    for start in range(0, n, step):
        for i, s in enumerate(pattern):
            if start + i < n:
                out[start + i] += s
    return out


def envelope(samples, attack=0.01, release=0.05):
    n = len(samples)
    a, r = max(1, int(RATE * attack)), max(1, int(RATE * release))
    return [s * min(1.0, i / a, (n - i) / r) for i, s in enumerate(samples)]


def save_wav(path, samples):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    peak = max((abs(s) for s in samples), default=0.0)
    gain = 0.9 / peak if peak > 0.9 else 1.0
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32767))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(frames)) + frames
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def seamless(samples, overlap_seconds=0.05):
    """A loop without a click: the last overlap is faded into the start and
    cut off, so the end runs on into the beginning."""
    k = int(RATE * overlap_seconds)
    if len(samples) < 2 * k:
        return samples
    body = samples[:len(samples) - k]
    tail = samples[len(samples) - k:]
    for i in range(k):
        w = i / k
        body[i] = body[i] * w + tail[i] * (1 - w)
    return body


def beat(seconds, rate_hz, pattern):
    """A machine's beat: pattern repeated rate_hz times a second."""
    return pulses(pattern, 1.0 / rate_hz, seconds)
