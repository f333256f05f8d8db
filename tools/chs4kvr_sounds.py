"""The ChS4 KVR's own sounds in "Data\\sound\\chs4kvr\\" and the main
compressors' "Data\\sound\\kompressor.wav"; the rest it shares with the ChS4
(made by chs4_sounds.py).
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\chs4kvr\\"
SHARED = "Data\\sound\\"


def sounds():
    return {
        OWN + "svistok.wav": kit.whistle(1300),
        OWN + "tifon.wav": kit.horn(320, 400),
        OWN + "ted.wav": kit.traction_motor(23),
        OWN + "tumbler.wav": kit.switch_click(24),
        SHARED + "kompressor.wav": kit.compressor(22),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
