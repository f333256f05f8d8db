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


# --- The cab room ----------------------------------------------------------------------
# A cab's room in the cab frame (x to the right, y forward, z up): a dict of
# its walls' places, "left", "right", "back", "front", "floor" and "ceiling".

def lined_wall(colour, line, band):
    """A wall's picture: sheets in rows over a darker band at the floor."""
    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, colour)
        for k in range(1, 6):
            c.line(x, y + h * k / 6, x + w, y + h * k / 6, line, 2)
        c.fill(x, y + h * 0.8, w, h * 0.2, band)
    return draw


def door_wall(wall, door_colour, door_at=0.55):
    """The back wall's picture: the wall with the door to the machine room,
    its left edge door_at of the way across."""
    def draw(c, x, y, w, h):
        wall(c, x, y, w, h)
        c.fill(x + w * door_at, y + h * 0.1, w * 0.25, h * 0.9, door_colour)
        c.rect(x + w * door_at, y + h * 0.1, w * 0.25, h * 0.9, (60, 60, 60), 3)
        c.text(x + w * (door_at + 0.125), y + h * 0.2, 14, "в машинное", (50, 50, 50), "c")
    return draw


def lined_room_atlas(wall, line, band, floor, ceiling, frame, seat, door=None, door_at=0.55):
    """The picture of a cab lined with sheets: the floor's, ceiling's,
    windscreen frames' and seat's swatches, the wall, and the back wall with
    its door where door gives the door's colour (see door_wall)."""
    atlas = Atlas(512, 512, wall)
    uv = {"floor": atlas.swatch(floor), "ceiling": atlas.swatch(ceiling), "frame": atlas.swatch(frame),
          "seat": atlas.swatch(seat)}
    sheets = lined_wall(wall, line, band)
    uv["wall"] = atlas.region(0, 64, 256, 256, sheets)
    if door is not None:
        uv["back"] = atlas.region(256, 64, 256, 256, door_wall(sheets, door, door_at))
    return atlas, uv


def room_shell(m, room, uv, screens=None, screen_z=None, side_window=None):
    """The room's walls, floor and ceiling, facing in. screens: the
    windscreens' (x0, x1) cut into the front wall between the heights
    screen_z, or None where the cab builds its front itself. side_window:
    (near, far, low, high), the side windows' span back from the front wall
    and their heights, cut into both sides. The back wall takes uv["back"]
    where the cab's picture has one (its door), the plain wall otherwise."""
    r = room
    width, depth, height = r["right"] - r["left"], r["front"] - r["back"], r["ceiling"] - r["floor"]
    if screens is not None:
        # Seen from inside, the front wall's own right runs towards -x.
        holes = [(r["right"] - x1, screen_z[0] - r["floor"], r["right"] - x0, screen_z[1] - r["floor"])
                 for x0, x1 in screens]
        m.wall((r["right"], r["front"], r["floor"]), (-1, 0, 0), (0, 0, 1), width, height, holes, uv["wall"])
    right_holes, left_holes = [], []
    if side_window is not None:
        near, far, low, high = side_window
        left_holes = [(near, low - r["floor"], far, high - r["floor"])]
        right_holes = [(depth - far, low - r["floor"], depth - near, high - r["floor"])]
    m.wall((r["right"], r["back"], r["floor"]), (0, 1, 0), (0, 0, 1), depth, height, right_holes, uv["wall"])
    m.wall((r["left"], r["front"], r["floor"]), (0, -1, 0), (0, 0, 1), depth, height, left_holes, uv["wall"])
    m.wall((r["left"], r["back"], r["floor"]), (1, 0, 0), (0, 0, 1), width, height, [], uv.get("back", uv["wall"]))
    m.quad((r["left"], r["back"], r["floor"]), (r["right"], r["back"], r["floor"]),
           (r["right"], r["front"], r["floor"]), (r["left"], r["front"], r["floor"]), uv["floor"])
    m.quad((r["left"], r["front"], r["ceiling"]), (r["right"], r["front"], r["ceiling"]),
           (r["right"], r["back"], r["ceiling"]), (r["left"], r["back"], r["ceiling"]), uv["ceiling"])


def windscreen_frames(m, room, screens, screen_z, uv):
    """Each windscreen's sill and head, 3 cm past the glass at its sides."""
    front, (low, high) = room["front"], screen_z
    for x0, x1 in screens:
        m.box(x0 - 0.03, front - 0.05, low - 0.04, x1 + 0.03, front, low, uv)
        m.box(x0 - 0.03, front - 0.05, high, x1 + 0.03, front, high + 0.04, uv)


def driver_seat(m, x0, x1, y, base, cushion, back, uv, depth=0.45):
    """The seat across x0..x1: its cushion from y forward by depth, up from
    base to cushion, and its back standing behind it up to back."""
    m.box(x0, y, base, x1, y + depth, cushion, uv)
    m.box(x0, y - 0.15, cushion, x1, y - 0.03, back, uv)


def windscreen_seals(m, screens, y, screen_z, seal, glare=None):
    """The windscreens' rubber seals in the plane y (the glass is left open
    so the line shows through it), with a faint sheen along each pane's
    lower edge where glare is given."""
    z0, z1 = screen_z
    for x0, x1 in screens:
        for a, b in ((x0, x0 + 0.015), (x1 - 0.015, x1)):
            m.box(a, y - 0.01, z0, b, y, z1, seal)
        m.box(x0, y - 0.01, z0, x1, y, z0 + 0.012, seal)
        m.box(x0, y - 0.01, z1 - 0.012, x1, y, z1, seal)
        if glare is not None:
            m.quad((x0 + 0.02, y, z0 + 0.012), (x1 - 0.02, y, z0 + 0.012), (x1 - 0.02, y, z0 + 0.02),
                   (x0 + 0.02, y, z0 + 0.02), glare)
