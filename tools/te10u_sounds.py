"""The 2TE10U's sounds in "Data\\sound\\2te10u\\": the diesel in six bands
from idle to full speed (notches 0, 3, 6, 9, 12 and 15), which the program
cross-fades; the starter's cranking, the stop, the compressor, whistle, horn,
switch click and a valve it loads and never plays; and the traction motors'
whine in the common folder. The running sound and the rail joints come from
the files other vehicles share.
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\2te10u\\"
SHARED = "Data\\sound\\"

IDLE_RPM = 270
FULL_RPM = 856


def cranking(seed):
    """The fuel pump and the starter turning the diesel over for nine
    seconds, until it fires."""
    turns = s.beat(9.0, 20, kit.thump(48, 0.14, 0.7, seed))
    return s.mix(turns, s.envelope(kit.fan(seed + 1, 600, 0.3, 0.3, 0.03), 0.2, 0.4))


def stop(seed):
    """The diesel runs down and falls silent."""
    return s.envelope(kit.diesel(240, seed, 0.0), 0.01, 2.5) + s.silence(0.2)


def sounds():
    bands = kit.diesel_notch_bands(5, IDLE_RPM, FULL_RPM, 280)
    files = {OWN + "pos\\diesel%d.wav" % (3 * k): band for k, band in enumerate(bands)}
    files.update({
        OWN + "brake_scr.wav": kit.brake_scrape(287),
        OWN + "compr.wav": kit.compressor(288),
        OWN + "topl_nasos_start.wav": cranking(289),
        OWN + "stop.wav": stop(291),
        OWN + "svistok.wav": kit.whistle(1100),
        OWN + "tifon.wav": kit.horn(300, 370),
        OWN + "tumbler.wav": kit.switch_click(292),
        OWN + "ventil.wav": kit.air_motor_puff(293),
        SHARED + "motor.wav": kit.traction_motor(294),
    })
    return files


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
