"""The ChS2K's own sounds in "Data\\sound\\chs2k\\". The rail-joint knock,
the switch click and the whistle are the ChS7's (made by
shared_vehicle_files.py), the brake squeal the ChS4's.
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\chs2k\\"


def sounds():
    return {
        OWN + "ezda.wav": kit.running(170),
        OWN + "vent.wav": kit.fan(171, 200),
        OWN + "bv.wav": kit.main_switch_on(172),
        OWN + "compr.wav": kit.compressor(173),
        OWN + "ted.wav": kit.traction_motor(174, 420),
        OWN + "tifon.wav": kit.horn(340, 425),
        OWN + "ps.wav": kit.air_motor_puff(175),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
