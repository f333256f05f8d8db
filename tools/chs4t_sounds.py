"""The ChS4t's own sounds in "Data\\sound\\chs4t\\"; the running, rail-joint
and brake sounds it shares with the ChS4, and the main switch, air-motor and
auxiliary-compressor sounds in "Data\\sound\\" (made by chs4_sounds.py).
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\chs4t\\"


def sounds():
    return {
        OWN + "vent.wav": kit.fan(41, 170),
        OWN + "ted.wav": kit.traction_motor(42, 380),
        OWN + "svistok.wav": kit.whistle(1270),
        OWN + "trans.wav": kit.transformer_hum(50),
        OWN + "kompressor.wav": kit.compressor(43),
        OWN + "tifon.wav": kit.horn(310, 390),
        OWN + "tumbler.wav": kit.switch_click(44),
        OWN + "zhalusi.wav": kit.shutters(45),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
