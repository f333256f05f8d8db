"""Vehicle bodies from a short description: an electric locomotive's
section with its roof equipment, a diesel's hoods and exhaust, and the cars
of a multiple unit (head, motor, trailer and tail). A two-section locomotive
is two sections, each with its cab at its own outer end.

Every body is built in its section's frame: x across (right), y forward,
z up, the rail at RAIL under z 0. The picture of the sides carries the
livery and the number, so a screenshot shows which vehicle it is.
"""

from dataclasses import dataclass, field

from assetkit.atlas import Atlas
from assetkit.mesh import Mesh, bogie, insulator, pantograph_base, translate
from assetkit.paint import Canvas

RAIL = -0.3


@dataclass
class Livery:
    body: tuple = (150, 40, 35)
    stripe: tuple = (235, 225, 190)
    roof: tuple = (120, 124, 126)
    grilles: tuple = (60, 40, 35)
    doors: tuple = (120, 35, 30)


@dataclass
class Body:
    """What a body description gives; the kit makes the rest."""
    number: str                   # on the sides, as the livery writes it ("ЧС4-001")
    short_name: str               # on the ends ("ЧС4")
    half_length: float = 9.48
    half_width: float = 1.5
    floor: float = 0.85           # top of the underframe
    eave: float = 3.85
    roof: float = 4.15
    bogie_centres: tuple = (5.6, -5.6)
    axles: int = 3                # per bogie: 2 or 3
    axle_spacing: float = 2.3
    cabs: tuple = ("front", "rear")  # ends with a cab; a section of a twin has one
    livery: Livery = field(default_factory=Livery)
    # The cab's side windows: from the end (m) and their height; the cab
    # drawing cuts its own side windows at the same place.
    cab_window_from_end: tuple = (0.35, 1.15)
    cab_window_z: tuple = (2.8, 3.55)
    # Electric: the pantograph bases' y (the pantograph drawing stands at
    # z roof + 0.31 over them); none for a diesel or a trailer.
    pantographs: tuple = ()
    # Diesel: hoods over the engine room instead of a full-width body
    # behind the cab, and an exhaust stack on the roof.
    hood: bool = False
    exhaust_y: float = 0.0
    # Multiple-unit cars: passenger windows and doors along the sides.
    passenger: bool = False
    # Where the rail lies under the body's zero: the bogies stand on it and
    # the buffers, couplers, steps and under-floor boxes hang at their
    # heights over it. A vehicle whose frame puts the rail elsewhere gives
    # it here, so its body and running gear meet the rail it draws.
    rail: float = RAIL


def _side_picture(body):
    lv = body.livery

    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, lv.body)
        c.fill(x, y + h * 0.30, w, h * 0.08, lv.stripe)
        if body.passenger:
            for k in range(12):
                gx = x + w * (0.12 + 0.065 * k)
                c.fill(gx, y + h * 0.08, w * 0.045, h * 0.2, (70, 90, 110))
        else:
            for k in range(11):
                gx = x + w * (0.22 + 0.05 * k)
                c.fill(gx, y + h * 0.12, w * 0.03, h * 0.12, lv.grilles)
                for line in range(4):
                    c.line(gx, y + h * (0.13 + 0.025 * line), gx + w * 0.03, y + h * (0.13 + 0.025 * line),
                           (120, 60, 50), 1)
        for dx in ((0.075, 0.3, 0.62, 0.89) if body.passenger else (0.075, 0.89)):
            c.fill(x + w * dx, y + h * 0.42, w * 0.035, h * 0.48, lv.doors)
            c.rect(x + w * dx, y + h * 0.42, w * 0.035, h * 0.48, (40, 20, 20), 2)
        c.text(x + w / 2, y + h * 0.55, 40, body.number, lv.stripe, "c", True)
        c.rect(x, y, w, h, (60, 20, 20), 3)
    return draw


def _end_picture(body):
    lv = body.livery

    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, lv.body)
        c.fill(x, y + h * 0.55, w, h * 0.08, lv.stripe)
        for cx in (0.2, 0.8):
            c.disc(x + w * cx, y + h * 0.75, h * 0.06, (250, 250, 220))
        c.text(x + w / 2, y + h * 0.78, 22, body.short_name, lv.stripe, "c", True)
    return draw


def headlight_z(roof):
    """The height of a cab end's headlight under a roof of that height."""
    return 4.0 * roof / 4.15


def build(body):
    """The body's mesh and the atlas its faces are textured from."""
    lv = body.livery
    atlas = Atlas(1024, 512, lv.body)
    red, cream = atlas.swatch(lv.body), atlas.swatch(lv.stripe)
    roof, dark = atlas.swatch(lv.roof), atlas.swatch((35, 35, 35))
    steel, grey = atlas.swatch((80, 80, 84)), atlas.swatch((95, 95, 95))
    yellow, lamp = atlas.swatch((230, 190, 40)), atlas.swatch((250, 250, 220))
    insulator_uv, copper = atlas.swatch((150, 90, 60)), atlas.swatch((190, 120, 60))
    del red, cream  # the swatches keep their places in the atlas
    side = atlas.region(0, 64, 1024, 200, _side_picture(body))
    end = atlas.region(0, 280, 256, 200, _end_picture(body))

    hl, hw, floor, eave, top = body.half_length, body.half_width, body.floor, body.eave, body.roof
    m = Mesh()
    length = 2 * hl
    height = eave - floor
    near, far = body.cab_window_from_end
    low, high = body.cab_window_z
    cab_windows = []
    if "rear" in body.cabs:
        cab_windows.append((near, low, far, high))
    if "front" in body.cabs:
        cab_windows.append((length - far, low, length - near, high))
    if body.passenger:
        cab_windows += [(2.0 + 1.6 * k, 2.2, 3.1 + 1.6 * k, 3.1) for k in range(int((length - 4.5) / 1.6))]
    # A hood body: full width only over the cab, narrower behind it.
    hood_y = hl - 3.2 if body.hood else -hl
    if body.hood:
        inset = 0.35
        m.box(-hw + inset, -hl, floor, hw - inset, hood_y, eave - 0.6, side)
        m.box(-hw + inset, -hl, eave - 0.6, hw - inset, hood_y, eave - 0.45, roof)
        stack = (0, body.exhaust_y, eave - 0.45)
        m.cylinder(stack, "z", 0.22, 0.5, dark, segments=12)
    # Sides (left seen from outside runs from the front back; right the other
    # way), over the whole length or over the cab alone.
    y0 = hood_y
    span = hl - y0
    windows = [(a - (length - span), b, c - (length - span), d) for a, b, c, d in cab_windows
               if a >= length - span]
    right_windows = [(a, b, c, d) for a, b, c, d in cab_windows if c <= span]
    m.wall((hw, y0, floor), (0, 1, 0), (0, 0, 1), span, height,
           [(a, b - floor, c, d - floor) for a, b, c, d in windows], side)
    m.wall((-hw, hl, floor), (0, -1, 0), (0, 0, 1), span, height,
           [(a, b - floor, c, d - floor) for a, b, c, d in right_windows], side)
    # The ends: windscreens at a cab end, a plain end elsewhere; the roof's
    # arch over them.
    screens = [(0.2, 2.85 - floor, 1.42, 3.65 - floor), (1.58, 2.85 - floor, 2.8, 3.65 - floor)]
    screens = [(a * hw / 1.5, b, c * hw / 1.5, d) for a, b, c, d in screens]
    m.wall((hw, hl, floor), (-1, 0, 0), (0, 0, 1), 2 * hw, height, screens if "front" in body.cabs else [], end)
    m.wall((-hw, y0, floor), (1, 0, 0), (0, 0, 1), 2 * hw, height,
           screens if "rear" in body.cabs and not body.hood else [], end)
    profile = [(hw, eave), (hw - 0.4, eave + 0.2), (0.0, top), (-(hw - 0.4), eave + 0.2), (-hw, eave)]
    for a, b in zip(profile, profile[1:]):
        m.quad((a[0], y0, a[1]), (a[0], hl, a[1]), (b[0], hl, b[1]), (b[0], y0, b[1]), roof)
    m.face([((x, hl, z), (0.5, 0.5)) for x, z in reversed(profile)])
    m.face([((x, y0, z), (0.5, 0.5)) for x, z in profile])
    # Underframe, buffers, couplers, headlights and steps.
    m.box(-hw, -hl, floor - 0.35, hw, hl, floor, dark)
    # Heights of the running gear are over the rail (up = rail + height).
    def up(height):
        return body.rail + height

    for end_y, sign in ((hl, 1), (-hl, -1)):
        for x in (-0.87, 0.87):
            m.cylinder((x, end_y, up(1.06)), "y", 0.09, sign * 0.5, steel, segments=10)
            m.cylinder((x, end_y + sign * 0.5, up(1.06)), "y", 0.19, sign * 0.05, grey, segments=14)
        m.box(-0.2, end_y, up(0.9), 0.2, end_y + sign * 0.45, up(1.2), dark)
        if ("front" if sign > 0 else "rear") in body.cabs:
            m.cylinder((0, end_y, headlight_z(top)), "y", 0.16, sign * 0.12, lamp, segments=12)
        for x in (-(hw - 0.25), hw - 0.25):
            m.box(x - 0.2, end_y - sign * 0.6, up(0.5), x + 0.2, end_y - sign * 0.2, up(0.6), yellow)
    # Equipment between the bogies: main reservoirs and the battery boxes.
    for x in (-0.7, 0.7):
        m.cylinder((x, -2.6, up(0.65)), "y", 0.3, 5.2, grey, segments=12)
    m.box(-1.3, -1.0, up(0.45), -0.9, 1.0, up(0.8), dark)
    m.box(0.9, -1.0, up(0.45), 1.3, 1.0, up(0.8), dark)
    for centre in body.bogie_centres:
        m.add(bogie(body.axles, body.axle_spacing, uv_frame=dark, uv_wheel=steel, uv_axle=grey, uv_spring=yellow),
              translate(0, centre, body.rail))
    # Roof of an electric: pantograph bases, the main switch, the bus bar
    # and the roof insulators, and two resistor boxes.
    if body.pantographs:
        base_z = top + 0.31
        for y in body.pantographs:
            m.add(pantograph_base(1.2, 1.3, grey, insulator_uv), translate(0, y, base_z))
        m.box(-0.35, -0.5, top, 0.35, 0.5, top + 0.45, grey)
        m.add(insulator((0, -0.7, top), 0.35, insulator_uv))
        m.add(insulator((0, 0.7, top), 0.35, insulator_uv))
        m.beam((0, min(body.pantographs), top + 0.15), (0, max(body.pantographs), top + 0.15), 0.05, 0.05, copper)
        for y in (-2.5, 2.5):
            m.box(-0.6, y - 0.8, top - 0.02, 0.6, y + 0.8, top + 0.15, dark)
    return m, atlas


def save(body, out_dir, batch, model_path, picture_path, comment):
    """Writes the body's model and its picture."""
    from assetkit.paths import data_path
    mesh, atlas = build(body)
    mesh.save(data_path(out_dir, model_path), comment)
    batch.save(atlas.canvas(), data_path(out_dir, picture_path))


def save_twin(body, out_dir, batch, folder, names, comment):
    """Writes a two-section locomotive's sections under names (each with
    the rail at its zero) and their picture as folder + "kuzov.tga"; comment
    heads each model, before its name."""
    from assetkit.paths import data_path
    for name, section in zip(names, twin_sections(body)):
        mesh, atlas = build(section)
        mesh.transformed(translate(0, 0, -RAIL)).save(data_path(out_dir, folder + name), comment + " " + name)
    batch.save(atlas.canvas(), data_path(out_dir, folder + "kuzov.tga"))


def roof_quarters(background, top_left, top_right, bottom_left, bottom_right):
    """The picture of a section's own roof equipment: four swatches of
    those colours in the quarters of a 256 x 256 picture, and the uv
    rectangles of the four in the same order, kept clear of their edges."""
    c = Canvas(256, 256, background)
    c.fill(0, 0, 128, 128, top_left)
    c.fill(128, 0, 128, 128, top_right)
    c.fill(0, 128, 128, 128, bottom_left)
    c.fill(128, 128, 128, 128, bottom_right)
    return c, ((0.02, 0.52, 0.48, 0.98), (0.52, 0.52, 0.98, 0.98), (0.02, 0.02, 0.48, 0.48), (0.52, 0.02, 0.98, 0.48))


def twin_sections(body):
    """The two sections of a two-section locomotive: each has its cab at its
    own outer end (section 2 stands turned round behind section 1)."""
    from dataclasses import replace
    return replace(body, cabs=("front",)), replace(body, cabs=("front",))
