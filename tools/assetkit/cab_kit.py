"""Pictures and layouts shared by the cabs: the textures that the shared cab
models (Data\\loc\\...) and each vehicle's own speedometer and brake-valve
pictures have in common, so a shared model's uv rectangles fit every
vehicle's picture.

The cab drawing poses every desk item in the desk frame: x forward (away
from the driver), y to the driver's left, z up. Needles turn about x; a
needle at angle a points a degrees clockwise from the top as the driver
sees it when it is turned by -a about x (the poses' convention: angles turn
clockwise seen along the axis).
"""

from assetkit import panel
from assetkit.atlas import Atlas

# The recording speedometer's picture (each vehicle's "_skor.bmp"): the dial,
# the chart window and the colours of its needle, hands, pens and drives.
SPEEDO_SIZE = 256


def speedometer_atlas(top_speed):
    atlas = Atlas(SPEEDO_SIZE, SPEEDO_SIZE, (40, 40, 40))
    uv = {
        "black": atlas.swatch((15, 15, 15)),
        "white": atlas.swatch((240, 240, 240)),
        "red": atlas.swatch((200, 30, 30)),
        "case": atlas.swatch((55, 60, 58)),
        "brass": atlas.swatch(panel.BRASS),
        "steel": atlas.swatch(panel.STEEL),
    }
    # A figure every 50 (or 20) km/h, a tick every 10 (or 4): closer figures
    # would run into each other at the top of the small dial.
    step = 50 if top_speed > 150 else 20
    marks = [str(v) for v in range(0, top_speed + 1, step)]

    def dial(c, x, y, w, h):
        c.fill(x, y, w, h, (40, 40, 40))
        # The needle turns 119 degrees back from the top at 0 km/h, and on by
        # 1.05 (225 km/h chart) or 1.56 (150 km/h chart) degrees a km/h.
        per_kmh = 1.05 if top_speed > 150 else 1.56
        span = per_kmh * int(marks[-1])
        panel.dial(c, x + w / 2, y + h / 2, w * 0.47, -119, -119 + span, marks, colour=(245, 245, 235), ticks=5)
        c.text(x + w / 2, y + h * 0.66, 11, "км/ч", panel.INK, "c")

    def chart(c, x, y, w, h):
        c.fill(x, y, w, h, (250, 250, 240))
        for k in range(0, w, 8):
            c.line(x + k, y, x + k, y + h, (200, 200, 230), 1)
    uv["dial"] = atlas.region(0, 32, 160, 160, dial)
    uv["chart"] = atlas.region(160, 32, 96, 64, chart)
    return atlas, uv


# The cab signal's picture ("Data\\loc\\ls.bmp"): its case and the five lenses.
SIGNAL_COLOURS = {
    "b": (245, 245, 245), "k": (230, 40, 30), "kzh": (240, 120, 40), "zh": (250, 210, 40), "z": (60, 220, 80),
}


def cab_signal_atlas():
    atlas = Atlas(128, 128, (30, 30, 30), swatch_rows=3)
    uv = {"case": atlas.swatch((35, 35, 38)), "lens_off": atlas.swatch((60, 60, 60))}
    for name, colour in SIGNAL_COLOURS.items():
        uv[name] = atlas.swatch(colour)
    return atlas, uv


# The isolating cocks, brake valves and EPK ("_254_395.bmp", "_epk.bmp").
def valve_atlas():
    atlas = Atlas(128, 128, (60, 60, 60))
    uv = {
        "body": atlas.swatch((70, 74, 72)),
        "dark": atlas.swatch((30, 30, 30)),
        "handle": atlas.swatch((20, 20, 20)),
        "knob": atlas.swatch((200, 40, 30)),
        "brass": atlas.swatch(panel.BRASS),
        "steel": atlas.swatch(panel.STEEL),
        "plate": atlas.swatch((230, 220, 190)),
    }
    return atlas, uv


# The pantograph's picture ("Data\\loc\\2sls1.bmp").
def pantograph_atlas():
    atlas = Atlas(64, 64, (80, 80, 80))
    uv = {"frame": atlas.swatch((110, 115, 120)), "insulator": atlas.swatch((150, 90, 60)),
          "skid": atlas.swatch((70, 70, 70)), "copper": atlas.swatch((190, 120, 60))}
    return atlas, uv
