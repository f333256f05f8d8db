"""The ChS4's sounds: "Data\\sound\\chs4\\..." for its own and the
"Data\\sound\\..." files it shares with other electric locomotives. Each is
made so that it tells itself apart by ear: the compressor's slow thump, the
whistle's tone, the horn's low chord, the main switch's bang.
"""

from assetkit import sound as s
from assetkit.paths import data_path

OWN = "Data\\sound\\chs4\\"
SHARED = "Data\\sound\\"


def thump(freq, seconds, level, seed):
    """A short knock: a decaying low tone with a little noise."""
    return s.mix(s.tone(freq, seconds, level, decay=18, harmonics=(1.0, 0.4)),
                 s.noise(seconds, level * 0.4, seed, smooth=0.6, decay=30))


def sounds():
    loop = 2.0  # seconds; every tone below has a whole number of periods in it
    hum = s.tone(100, loop, 0.4, harmonics=(1.0, 0.5, 0.25, 0.12))
    return {
        # Running: a rumble of the wheels.
        OWN + "ezda.wav": s.seamless(s.mix(s.noise(loop + 0.05, 0.5, 1, smooth=0.93),
                                           s.tone(31, loop + 0.05, 0.15))),
        # A rail joint: two knocks, the bogie's two wheels.
        OWN + "perestuk.wav": thump(70, 0.12, 0.9, 2) + s.silence(0.08) + thump(66, 0.15, 0.8, 3),
        # Brake shoes scraping: bright noise.
        OWN + "brake_scr.wav": s.seamless(s.noise(loop + 0.05, 0.5, 4, smooth=0.1)),
        # Fans: an airy roar, the rectifier fans higher.
        SHARED + "ventTD.wav": s.seamless(s.mix(s.noise(loop + 0.05, 0.5, 5, smooth=0.8),
                                                s.tone(150, loop + 0.05, 0.08))),
        SHARED + "ventVU.wav": s.seamless(s.mix(s.noise(loop + 0.05, 0.45, 6, smooth=0.55),
                                                s.tone(400, loop + 0.05, 0.06))),
        # Main switch: closing is a hard bang, opening a bang and a blast of air.
        SHARED + "gvon.wav": thump(55, 0.35, 1.0, 7),
        SHARED + "gvoff.wav": thump(45, 0.3, 1.0, 8) + s.noise(0.5, 0.5, 9, smooth=0.2, decay=5),
        # Whistle: a clear high tone.
        OWN + "svistok.wav": s.tone(1250, loop, 0.6, harmonics=(1.0, 0.15)),
        # The tap changer's air motor: a short hiss.
        SHARED + "PSpshik.wav": s.envelope(s.noise(0.25, 0.7, 10, smooth=0.15), 0.005, 0.15),
        # Auxiliary compressor: a quick light beat.
        SHARED + "VspomKompr.wav": s.mix(s.beat(loop, 12, thump(160, 0.05, 0.6, 11)),
                                         s.tone(240, loop, 0.1)),
        # Transformer: the hum at twice the mains frequency.
        SHARED + "trans.wav": hum,
        # Compressors: a slow heavy thump of the pistons.
        OWN + "kompressor.wav": s.mix(s.beat(loop, 4, thump(60, 0.18, 1.0, 12)), s.tone(30, loop, 0.1)),
        # Horn: a low two-note chord.
        OWN + "tifon.wav": s.mix(s.tone(330, loop, 0.45, harmonics=(1.0, 0.6, 0.3)),
                                 s.tone(415, loop, 0.35, harmonics=(1.0, 0.5))),
        # Traction motors: a whine over a growl.
        OWN + "ted.wav": s.mix(s.tone(400, loop, 0.25, harmonics=(1.0, 0.3)), s.tone(50, loop, 0.3),
                               s.noise(loop, 0.1, 13, smooth=0.9)),
        # A switch on the desk: one sharp click.
        OWN + "tumbler.wav": s.noise(0.03, 0.9, 14, decay=150) + s.silence(0.02),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
