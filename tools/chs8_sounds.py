"""The ChS8's sounds in "Data\\sound\\chs8\\"; the running, rail-joint and
brake sounds it plays from the ChS4's folder are the ChS4's own. The two
converter recordings differ in pitch, so a load that takes the other one
sounds like another locomotive of the class.
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\chs8\\"


def converter(seed, pitch):
    """The pulse converter: a buzz of its switching over a fan's air."""
    return s.seamless(s.mix(s.tone(pitch, kit.LOOP + 0.05, 0.2, harmonics=(1.0, 0.6, 0.4, 0.2)),
                            s.noise(kit.LOOP + 0.05, 0.25, seed, smooth=0.85)))


def fans_starting(seed):
    """The fans run up: their roar rising from silence."""
    return s.envelope(kit.fan(seed, 170, 0.8), 1.2, 0.1)


def sounds():
    return {
        OWN + "vent_pusk.wav": fans_starting(300),
        OWN + "vent.wav": kit.fan(301, 170, 0.8),
        OWN + "gvon.wav": kit.main_switch_on(302),
        OWN + "gvoff.wav": kit.main_switch_off(303),
        OWN + "tumbler.wav": kit.switch_click(304),
        OWN + "unipuls1.wav": converter(305, 300),
        OWN + "unipuls2.wav": converter(306, 340),
        OWN + "VspomKompr.wav": kit.auxiliary_compressor(307),
        OWN + "trans.wav": kit.transformer_hum(50),
        OWN + "PSpshik.wav": kit.air_motor_puff(308),
        OWN + "compressor.wav": kit.compressor(309),
        OWN + "ted.wav": kit.traction_motor(310, 360),
        OWN + "svistok.wav": kit.whistle(1180),
        OWN + "tifon.wav": kit.horn(310, 392),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
