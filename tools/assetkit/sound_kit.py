"""The sound families every vehicle draws from: each is a small recipe that
sounds like what it is and tells itself apart by ear (the compressor's slow
thump, the whistle's tone, the horn's chord, the main switch's bang). A
vehicle's sound list names a family and a few numbers of its own; looping
sounds are LOOP seconds long and loop without a click.
"""

from assetkit import sound as s

LOOP = 2.0  # seconds; every tone below has a whole number of periods in it


def thump(freq, seconds, level, seed):
    """A short knock: a decaying low tone with a little noise."""
    return s.mix(s.tone(freq, seconds, level, decay=18, harmonics=(1.0, 0.4)),
                 s.noise(seconds, level * 0.4, seed, smooth=0.6, decay=30))


def running(seed, level=0.5, low=31):
    """The rumble of the wheels while the train runs."""
    return s.seamless(s.mix(s.noise(LOOP + 0.05, level, seed, smooth=0.93), s.tone(low, LOOP + 0.05, 0.15)))


def rail_joint(seed, freq=70):
    """A rail joint: two knocks, the two wheels of a bogie."""
    return thump(freq, 0.12, 0.9, seed) + s.silence(0.08) + thump(freq - 4, 0.15, 0.8, seed + 1)


def brake_scrape(seed):
    """Brake shoes on the wheels: bright noise."""
    return s.seamless(s.noise(LOOP + 0.05, 0.5, seed, smooth=0.1))


def fan(seed, pitch=150, airy=0.8, level=0.5, blade=0.08):
    """A fan: an airy roar with its blade tone (smaller fans higher)."""
    return s.seamless(s.mix(s.noise(LOOP + 0.05, level, seed, smooth=airy), s.tone(pitch, LOOP + 0.05, blade)))


def main_switch_on(seed):
    """The main switch closing: a hard bang."""
    return thump(55, 0.35, 1.0, seed)


def main_switch_off(seed):
    """The main switch opening: a bang and a blast of air."""
    return thump(45, 0.3, 1.0, seed) + s.noise(0.5, 0.5, seed + 1, smooth=0.2, decay=5)


def whistle(freq=1250):
    """The whistle: a clear high tone."""
    return s.tone(freq, LOOP, 0.6, harmonics=(1.0, 0.15))


def horn(low=330, high=415):
    """The horn: a low two-note chord."""
    return s.mix(s.tone(low, LOOP, 0.45, harmonics=(1.0, 0.6, 0.3)), s.tone(high, LOOP, 0.35, harmonics=(1.0, 0.5)))


def air_motor_puff(seed):
    """The tap changer's air motor: one short hiss per step."""
    return s.envelope(s.noise(0.25, 0.7, seed, smooth=0.15), 0.005, 0.15)


def auxiliary_compressor(seed):
    """A small compressor: a quick light beat."""
    return s.mix(s.beat(LOOP, 12, thump(160, 0.05, 0.6, seed)), s.tone(240, LOOP, 0.1))


def compressor(seed, rate=4):
    """The main compressors: a slow heavy thump of the pistons."""
    return s.mix(s.beat(LOOP, rate, thump(60, 0.18, 1.0, seed)), s.tone(30, LOOP, 0.1))


def transformer_hum(mains=50):
    """A transformer: the hum at twice the mains frequency."""
    return s.tone(2 * mains, LOOP, 0.4, harmonics=(1.0, 0.5, 0.25, 0.12))


def traction_motor(seed, whine=400):
    """Traction motors: a whine over a growl."""
    return s.mix(s.tone(whine, LOOP, 0.25, harmonics=(1.0, 0.3)), s.tone(50, LOOP, 0.3),
                 s.noise(LOOP, 0.1, seed, smooth=0.9))


def switch_click(seed):
    """A switch on the desk: one sharp click."""
    return s.noise(0.03, 0.9, seed, decay=150) + s.silence(0.02)


def relay_click(seed):
    """A relay or contactor in the machine room: a dull clack."""
    return thump(220, 0.06, 0.8, seed) + s.silence(0.02)


def diesel(rpm, seed, load=0.0):
    """A diesel engine at rpm: the firing beat (a four-stroke engine of
    sixteen cylinders fires eight times a revolution) under a rumble; load
    makes it harder. Idle and the notch bands are this at their speeds."""
    firing = max(1, round(rpm * 8 / 60 / 4))  # beats a second, a whole number over the loop
    level = 0.5 + 0.4 * load
    return s.mix(s.beat(LOOP, firing, thump(45 + rpm / 40, 0.06, level, seed)),
                 s.seamless(s.noise(LOOP + 0.05, 0.2 + 0.2 * load, seed + 1, smooth=0.85)),
                 s.tone(max(1, round(rpm / 60)), LOOP, 0.15))


def diesel_notch_bands(notches, idle_rpm, full_rpm, seed):
    """One diesel sound per notch band, from idle (band 0) to full speed."""
    return [diesel(idle_rpm + (full_rpm - idle_rpm) * band / max(1, notches), seed + band, band / max(1, notches))
            for band in range(notches + 1)]


def turbo(seed, pitch=2200):
    """A turbocharger: a high whistle over rushing air."""
    return s.seamless(s.mix(s.tone(pitch, LOOP + 0.05, 0.12, harmonics=(1.0, 0.2)),
                            s.noise(LOOP + 0.05, 0.35, seed, smooth=0.5)))


def doors(seed):
    """Passenger doors: a hiss of air and the leaves meeting."""
    return s.envelope(s.noise(0.6, 0.5, seed, smooth=0.3), 0.02, 0.2) + thump(120, 0.15, 0.8, seed + 1)


def shutters(seed):
    """Radiator shutters: a rattle of slats."""
    return s.beat(0.6, 20, thump(500, 0.02, 0.5, seed))
