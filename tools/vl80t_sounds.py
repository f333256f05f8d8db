"""The VL80t's sounds in "Data\\sound\\vl80t\\": a freight locomotive's heavy
running, the hum of its transformer, its fans, compressors and phase
splitters, the servo of its tap changer, the main switch and the click of its
toggles. The rail joints and the brake squeal it plays from "Data\\sound\\"
are the M62's and the TEP70's (tools/m62_sounds.py, tools/tep70_sounds.py).
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\vl80t\\"


def servo(seed):
    """The tap changer's servo motor: a whine over the gear's rattle."""
    return s.seamless(s.mix(s.tone(620, kit.LOOP + 0.05, 0.18, harmonics=(1.0, 0.5, 0.25)),
                            s.noise(kit.LOOP + 0.05, 0.2, seed, smooth=0.6)))


def phase_splitter(seed):
    """The phase splitter: a rotating machine's low hum and its air."""
    return s.seamless(s.mix(s.tone(100, kit.LOOP + 0.05, 0.3, harmonics=(1.0, 0.7, 0.4, 0.2)),
                            s.noise(kit.LOOP + 0.05, 0.2, seed, smooth=0.9)))


def machine_start(seed):
    """A machine running up from rest."""
    return s.envelope(kit.fan(seed, 120, 0.7), 1.0, 0.2)


def sounds():
    return {
        OWN + "ezda.wav": kit.running(400, 0.6, 27),
        OWN + "compr.wav": kit.compressor(401),
        OWN + "vent.wav": kit.fan(402, 150, 0.8),
        OWN + "trans.wav": kit.transformer_hum(50),
        OWN + "start.wav": machine_start(403),
        OWN + "svistok.wav": kit.whistle(1150),
        OWN + "tifon.wav": kit.horn(300, 375),
        OWN + "fasan.wav": phase_splitter(404),
        OWN + "motor.wav": kit.traction_motor(405, 330),
        OWN + "serv.wav": servo(406),
        OWN + "gvoff.wav": kit.main_switch_off(407),
        OWN + "gvon.wav": kit.main_switch_on(408),
        OWN + "tumbler.wav": kit.switch_click(409),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
