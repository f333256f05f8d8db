#!/usr/bin/env python3
"""Writes the program's common sound set under data/data/sound/ (the program
runs in data/ and names these files "Data\\sound\\...") and the small WAV
files the sound tests use under tests/fixtures/sound/.

The sounds are made here from tones and noise, so the program ships nothing it
did not make itself. They are short, 8-bit mono at 8 kHz, and the looping ones
hold a whole number of periods so that they loop without a click.
Run from anywhere: python3 tools/make_sounds.py
"""
import math
import os
import random
import struct

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 8000


def riff(channels, bits, rate, frames, data_size=None):
    block = channels * bits // 8
    if data_size is None:
        data_size = len(frames)
    fmt = struct.pack('<HHIIHH', 1, channels, rate, rate * block, block, bits)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', data_size) + frames
    return b'RIFF' + struct.pack('<I', len(body)) + body


def pcm8(samples):
    return bytes(max(0, min(255, int(round(128 + 127 * s)))) for s in samples)


def pcm16(samples):
    return b''.join(struct.pack('<h', max(-32767, min(32767, int(round(32767 * s))))) for s in samples)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def tone(freq, seconds, level=0.5, decay=0.0):
    n = int(RATE * seconds)
    return [level * math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / RATE) for i in range(n)]


def noise(seconds, level, rng, decay=0.0, smooth=0.0):
    n = int(RATE * seconds)
    out, last = [], 0.0
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(level * last * math.exp(-decay * i / RATE))
    return out


def common_set():
    rng = random.Random(1520)
    hiss = lambda seconds, level: noise(seconds, level, rng, smooth=0.2)
    # A clean loop: 0.25 s holds a whole number of periods of any multiple of 4 Hz.
    sounds = {
        'coupling.wav': noise(0.3, 0.9, rng, decay=14, smooth=0.7),
        '395_1.wav': noise(0.6, 0.6, rng, decay=4, smooth=0.1),
        '395_2.wav': hiss(0.5, 0.25),
        'epk.wav': tone(1200, 0.25, 0.6),
        'curve.wav': [a + b for a, b in zip(tone(2400, 0.25, 0.3), tone(3100, 0.25, 0.2))],
        '395_5.wav': hiss(0.5, 0.5),
        '395_5_367.wav': noise(0.5, 0.5, rng, smooth=0.5),
        'klub_beep.wav': tone(1000, 0.125, 0.5) + [0.0] * (RATE // 8),
        'skorostemer.wav': (noise(0.01, 0.5, rng, decay=300) + [0.0] * (RATE // 4 - 80)),
        'Petarda.wav': noise(0.4, 1.0, rng, decay=10, smooth=0.5),
        'radio.wav': tone(800, 0.15, 0.4) + [0.0] * 400 + tone(1000, 0.15, 0.4),
        'relay.wav': noise(0.04, 0.9, rng, decay=120),
        'brake_slipp.wav': hiss(0.5, 0.3),
        'TCRelease.wav': noise(0.5, 0.4, rng, smooth=0.3),
        '395_vpusk.wav': hiss(0.5, 0.35),
        '395_vypusk.wav': noise(0.5, 0.45, rng, smooth=0.4),
        '395_vypusk_367.wav': noise(0.5, 0.45, rng, smooth=0.6),
        'svistok.wav': [a + b for a, b in zip(tone(660, 0.25, 0.35), tone(880, 0.25, 0.25))],
    }
    for name, samples in sounds.items():
        write(os.path.join(TOP, 'data', 'data', 'sound', name), riff(1, 8, RATE, pcm8(samples)))


def fixtures():
    folder = os.path.join(TOP, 'tests', 'fixtures', 'sound')
    mono16 = pcm16(tone(440, 300 / RATE, 0.5))
    write(os.path.join(folder, 'tone16.wav'), riff(1, 16, RATE, mono16))
    stereo8 = bytes(b for s in pcm8(tone(440, 300 / RATE, 0.5)) for b in (s, s))
    write(os.path.join(folder, 'stereo8.wav'), riff(2, 8, RATE, stereo8))
    whole = riff(1, 16, RATE, mono16)
    # The header promises 600 bytes of samples; the file ends after 100.
    write(os.path.join(folder, 'truncated.wav'), whole[:44 + 100])
    # The file ends inside the format chunk.
    write(os.path.join(folder, 'truncated_header.wav'), whole[:30])
    # The header promises nearly 4 GB of samples.
    write(os.path.join(folder, 'huge_claim.wav'), riff(1, 16, RATE, mono16, data_size=0xFFFFFFF0))
    write(os.path.join(folder, 'not_a_wav.wav'), b'This is a text file, not a sound.\r\n')
    # 24-bit samples, which the sound unit does not play.
    write(os.path.join(folder, 'pcm24.wav'), riff(1, 24, RATE, bytes(900)))


if __name__ == '__main__':
    common_set()
    fixtures()
