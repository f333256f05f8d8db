"""The M62's sounds in "Data\\sound\\m62\\", and the running and rail-joint
sounds it plays from the common folder "Data\\sound\\". The diesel is one
family at four speeds: idle and three notch bands that rise in pitch and
harden under load; the start cranks and fires, the stop runs down.

The second band, "diesel2.wav", is also the TEP70's idle and is made with
the files other vehicles share (shared_vehicle_files.py).
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\m62\\"
SHARED = "Data\\sound\\"

# Diesel speeds of the bands (1/min): idle at notch 0, then notches 1-5,
# 6-10 (shared_vehicle_files.py) and 11-15.
IDLE_RPM = 400
BAND_RPM = {1: 475, 3: 700}


def start(seed):
    """The starter cranks the diesel a few turns, it fires and runs up."""
    cranking = s.beat(1.2, 5, kit.thump(55, 0.12, 0.8, seed))
    return cranking + s.envelope(kit.diesel(IDLE_RPM, seed + 1, 0.6), 0.3, 0.05)


def stop(seed):
    """The diesel runs down and falls silent."""
    return s.envelope(kit.diesel(300, seed, 0.0), 0.01, 1.6) + s.silence(0.2)


def sounds():
    return {
        SHARED + "ezda.wav": kit.running(190, 0.55, 29),
        SHARED + "perestuk.wav": kit.rail_joint(191),
        OWN + "brake_scr.wav": kit.brake_scrape(170),
        OWN + "diesel0.wav": kit.diesel(IDLE_RPM, 171),
        OWN + "diesel1.wav": kit.diesel(BAND_RPM[1], 172, 0.35),
        OWN + "diesel3.wav": kit.diesel(BAND_RPM[3], 173, 1.0),
        OWN + "compressor.wav": kit.compressor(174),
        # The fuel pump: a small electric pump's whine.
        OWN + "topl_nasos.wav": kit.fan(175, 700, 0.3, 0.4, 0.03),
        OWN + "diesel_beg.wav": start(176),
        OWN + "diesel_end.wav": stop(178),
        OWN + "svistok.wav": kit.whistle(1100),
        OWN + "tifon.wav": kit.horn(290, 370),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
