"""The TEP70's sounds in "Data\\sound\\tep70\\", and the brake squeal it
plays from the common folder "Data\\sound\\". Its diesel is one family at
three speeds: idling, the middle band that fades in over the first five
notches, and the turbocharger's whine that takes over above them. The
priming pump runs once a press, the start cranks and fires, the stop runs
down. The running sound and the M62's band it loads are made with the files
other vehicles share (shared_vehicle_files.py).
"""

from assetkit import sound as s
from assetkit import sound_kit as kit
from assetkit.paths import data_path

OWN = "Data\\sound\\tep70\\"
SHARED = "Data\\sound\\"

IDLE_RPM = 350
MIDDLE_RPM = 600


def priming(seed):
    """The fuel pump's whine for a few seconds, rising and settling."""
    return s.envelope(kit.fan(seed, 650, 0.3, 0.45, 0.03), 0.15, 0.3)


def start(seed):
    """The starter cranks the diesel a few turns, it fires and runs up."""
    cranking = s.beat(1.5, 4, kit.thump(50, 0.14, 0.8, seed))
    return cranking + s.envelope(kit.diesel(IDLE_RPM, seed + 1, 0.7), 0.3, 0.05)


def stop(seed):
    """The diesel runs down and falls silent."""
    return s.envelope(kit.diesel(280, seed, 0.0), 0.01, 2.0) + s.silence(0.2)


def sounds():
    return {
        SHARED + "brake_scr.wav": kit.brake_scrape(260),
        OWN + "diesel0.wav": kit.diesel(IDLE_RPM, 261),
        OWN + "diesel_4.wav": kit.diesel(MIDDLE_RPM, 262, 0.5),
        OWN + "diesel_turbo.wav": s.mix(kit.diesel(1000, 263, 1.0), kit.turbo(264)),
        OWN + "compressor.wav": kit.compressor(265),
        OWN + "prokachka.wav": priming(266),
        OWN + "diesel_start.wav": start(267),
        OWN + "diesel_end.wav": stop(269),
        OWN + "svistok.wav": kit.whistle(1000),
        OWN + "tifon.wav": kit.horn(270, 340),
        OWN + "tumbler.wav": kit.switch_click(271),
        # The transition valves: a short puff of air and a click.
        OWN + "ventil.wav": kit.air_motor_puff(272) + kit.switch_click(273),
    }


def generate(out_dir, batch):
    del batch  # no pictures
    for name, samples in sounds().items():
        s.save_wav(data_path(out_dir, name), samples)
