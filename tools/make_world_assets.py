#!/usr/bin/env python3
"""Writes the shared world models and pictures the program loads from its
"Data" folder: the passenger and freight cars of the consist, the signal lamp
with its lenses and glow, the car that crosses level crossings, the sparks, and
the kinds of the trains on the other tracks ("traffic\\traffic.ref").

    tools/make_world_assets.py [DATA_FOLDER]

DATA_FOLDER is the program's "Data" folder (default: data/data of the
repository, which the program names "Data\\..."). Pure standard library and
deterministic: the same files come out on every run.

Models are Wavefront OBJ text (".vkx") in metres with z up; a car's front is
+y and its right +x, as the consist drawing turns them. Pictures are 24-bit
BMP, or 32-bit TGA where they need an alpha channel.
"""

import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "data", "data")


# --- models -------------------------------------------------------------------


class Mesh:
    def __init__(self):
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def polygon(self, corners, normal, uv):
        """A flat polygon; corners counter-clockwise seen from its front."""
        base_v, base_t = len(self.v), len(self.vt)
        self.v += corners
        self.vt += list(uv)
        self.vn.append(normal)
        n = len(self.vn)
        self.f.append([(base_v + k + 1, base_t + k + 1, n) for k in range(len(corners))])

    def box(self, x0, y0, z0, x1, y1, z1, uv_side=(0, 0, 1, 1), uv_end=None, uv_top=None, bottom=False):
        """An axis-aligned box. The long sides (x faces) take uv_side, the ends
        (y faces) uv_end and the top uv_top, each (u0, v0, u1, v1)."""
        uv_end = uv_end or uv_side
        uv_top = uv_top or uv_side

        def rect(uv):
            u0, v0, u1, v1 = uv
            return ((u0, v0), (u1, v0), (u1, v1), (u0, v1))

        # Right side (+x) seen from outside runs from the back (-y) to the front.
        self.polygon([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0), rect(uv_side))
        self.polygon([(x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)], (-1, 0, 0), rect(uv_side))
        self.polygon([(x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)], (0, 1, 0), rect(uv_end))
        self.polygon([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), rect(uv_end))
        self.polygon([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), rect(uv_top))
        if bottom:
            self.polygon([(x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)], (0, 0, -1), rect(uv_top))

    def cylinder_y(self, cx, cz, radius, y0, y1, sides, uv, caps=True):
        """A cylinder lying along y (a tank, a wheel set)."""
        u0, v0, u1, v1 = uv
        for k in range(sides):
            a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            p = lambda a, y: (cx + radius * math.cos(a), y, cz + radius * math.sin(a))  # noqa: E731
            middle = (a0 + a1) / 2
            normal = (math.cos(middle), 0, math.sin(middle))
            va, vb = v0 + (v1 - v0) * k / sides, v0 + (v1 - v0) * (k + 1) / sides
            self.polygon([p(a0, y0), p(a0, y1), p(a1, y1), p(a1, y0)], normal,
                         ((u0, va), (u1, va), (u1, vb), (u0, vb)))
        if caps:
            for y, sign in ((y1, 1), (y0, -1)):
                ring = [(cx + radius * math.cos(2 * math.pi * k / sides), y, cz + radius * math.sin(2 * math.pi * k / sides))
                        for k in range(sides)]
                # Seen from +y, x runs to the left: the ring turns the other way.
                if sign > 0:
                    ring.reverse()
                self.polygon(ring, (0, sign, 0), [(u0, v0)] * sides)

    def disc_facing_minus_y(self, y, radius, sides):
        """A round disc in the x-z plane seen from -y, its picture centred."""
        corners, uv = [], []
        for k in range(sides):
            a = -2 * math.pi * k / sides
            corners.append((radius * math.cos(a), y, radius * math.sin(a)))
            uv.append((0.5 + 0.5 * math.cos(a), 0.5 + 0.5 * math.sin(a)))
        # Seen from -y, x runs right and z up: clockwise in a is counter-
        # clockwise on the screen.
        corners.reverse()
        uv.reverse()
        self.polygon(corners, (0, -1, 0), uv)

    def write(self, path, comment):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(f"# {comment}\n")
            for x, y, z in self.v:
                f.write(f"v {x:.3f} {y:.3f} {z:.3f}\n")
            for u, v in self.vt:
                f.write(f"vt {u:.4f} {v:.4f}\n")
            for x, y, z in self.vn:
                length = math.sqrt(x * x + y * y + z * z)
                f.write(f"vn {x / length:.3f} {y / length:.3f} {z / length:.3f}\n")
            for face in self.f:
                f.write("f " + " ".join(f"{a}/{b}/{c}" for a, b, c in face) + "\n")


# --- pictures -----------------------------------------------------------------


def clamp(c):
    return max(0, min(255, int(round(c))))


def write_bmp(path, width, height, pixel):
    """A 24-bit BMP; pixel(x, y) gives (r, g, b) with y from the bottom row."""
    row = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            r, g, b = (clamp(c) for c in pixel(x, y))
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_tga(path, width, height, pixel):
    """A 32-bit uncompressed TGA; pixel(x, y) gives (r, g, b, a), y from the bottom."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    data = bytearray()
    for y in range(height):
        for x in range(width):
            r, g, b, a = (clamp(c) for c in pixel(x, y))
            data += bytes((b, g, r, a))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + data)


def hash_noise(x, y, seed):
    """A repeatable value in -1..1 for a pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 32767.5 - 1.0


# --- passenger cars -----------------------------------------------------------

# A coach 24.5 m long (the cars stand 25 m apart), 3.1 m wide, its floor 1.3 m
# and its roof 4.3 m above the rails. Texture rows (v from the bottom):
# running gear 0..0.2, side 0.2..0.85, roof 0.88..1.
COACH_LENGTH, COACH_WIDTH = 24.5, 3.1
SIDE_UV = (0.0, 0.2, 1.0, 0.85)
ROOF_UV = (0.0, 0.88, 0.05, 1.0)
GEAR_UV = (0.0, 0.0, 0.05, 0.18)
END_UV = (0.0, 0.2, 0.06, 0.85)


def coach_model(length=COACH_LENGTH, bogie_centre=8.6, side_uv=SIDE_UV):
    m = Mesh()
    half_l, half_w = length / 2, COACH_WIDTH / 2
    m.box(-half_w, -half_l, 1.3, half_w, half_l, 3.9, uv_side=side_uv, uv_end=END_UV, uv_top=ROOF_UV)
    # A roof of three slopes over the body.
    for z0, z1, w0, w1 in ((3.9, 4.2, half_w, half_w - 0.5), (4.2, 4.3, half_w - 0.5, 0.0)):
        for side in (1, -1):
            a, b = side * w0, side * w1
            corners = [(a, -half_l, z0), (a, half_l, z0), (b, half_l, z1), (b, -half_l, z1)]
            if side < 0:
                corners = [corners[1], corners[0], corners[3], corners[2]]
            m.polygon(corners, (side * (z1 - z0), 0, abs(w0 - w1)), ((0.0, 0.88), (0.05, 0.88), (0.05, 1.0), (0.0, 1.0)))
    # Ends of the roof.
    for y, sign in ((half_l, 1), (-half_l, -1)):
        ring = [(half_w, y, 3.9), (half_w - 0.5, y, 4.2), (0.0, y, 4.3), (-half_w + 0.5, y, 4.2), (-half_w, y, 3.9)]
        if sign > 0:
            ring.reverse()
        m.polygon(ring, (0, sign, 0), [(0.02, 0.9)] * len(ring))
    # Running gear: two bogies with their wheel sets, and the frame between.
    for centre in (-bogie_centre, bogie_centre):
        m.box(-1.3, centre - 1.6, 0.35, 1.3, centre + 1.6, 1.0, uv_side=GEAR_UV)
        for axle in (-1.2, 1.2):
            for side in (-0.8, 0.8):
                m.cylinder_y(side, 0.48, 0.48, centre + axle - 0.07, centre + axle + 0.07, 10, GEAR_UV, caps=False)
    m.box(-1.2, -half_l + 0.2, 1.0, 1.2, half_l - 0.2, 1.3, uv_side=GEAR_UV)
    return m


def coach_picture(body, stripe, night, window_pitch):
    width, height = 256, 128
    metres_per_px = COACH_LENGTH / width

    def pixel(x, y):
        v = (y + 0.5) / height
        n = hash_noise(x, y, 7)
        if v < 0.2:
            return (40 + 8 * n, 40 + 8 * n, 42 + 8 * n)
        if v >= 0.86:
            return (120 + 6 * n, 122 + 6 * n, 125 + 6 * n)
        side_v = (v - 0.2) / 0.65  # 0 floor .. 1 roof line
        metres = x * metres_per_px
        in_door = metres < 1.6 or metres > COACH_LENGTH - 1.6
        if in_door and 0.05 < side_v < 0.85 and (0.4 < metres < 1.3 or COACH_LENGTH - 1.3 < metres < COACH_LENGTH - 0.4):
            return (30, 32, 30) if not night else (60, 50, 30)
        window = not in_door and 0.48 < side_v < 0.8 and (metres - 1.6) % window_pitch < window_pitch * 0.62
        if window:
            return (255, 225, 140) if night else (150 + 10 * n, 175 + 10 * n, 190 + 10 * n)
        if 0.36 < side_v < 0.41:
            c = stripe
        else:
            c = body
        shade = 0.45 if night else 1.0
        return tuple(shade * (ch + 6 * n) for ch in c)

    return width, height, pixel


def write_passenger_cars(out):
    folder = os.path.join(out, "pass_wags", "pass")
    model = coach_model()
    model.write(os.path.join(folder, "plac_wagon.vkx"), "open-plan passenger coach, 24.5 m")
    coach_model().write(os.path.join(folder, "cup_wagon.vkx"), "compartment coach, 24.5 m")
    coaches = (
        ("plac_wagon", (38, 92, 52), (225, 200, 70), 1.25),  # green with a yellow band
        ("cup_wagon", (120, 30, 32), (220, 210, 190), 2.0),   # dark red, larger windows
    )
    for name, body, stripe, pitch in coaches:
        for night in (False, True):
            w, h, pixel = coach_picture(body, stripe, night, pitch)
            suffix = "_night" if night else ""
            write_bmp(os.path.join(folder, f"{name}{suffix}.bmp"), w, h, pixel)


# --- freight cars -------------------------------------------------------------

# Freight cars stand 14 m apart. Texture: running gear below v 0.2, the body
# above.
FREIGHT_LENGTH = 13.6


def freight_running_gear(m):
    for centre in (-4.6, 4.6):
        m.box(-1.3, centre - 1.2, 0.35, 1.3, centre + 1.2, 0.95, uv_side=GEAR_UV)
        for axle in (-0.9, 0.9):
            for side in (-0.8, 0.8):
                m.cylinder_y(side, 0.48, 0.48, centre + axle - 0.07, centre + axle + 0.07, 10, GEAR_UV, caps=False)
    m.box(-1.4, -FREIGHT_LENGTH / 2, 0.95, 1.4, FREIGHT_LENGTH / 2, 1.25, uv_side=GEAR_UV)


def box_car():
    m = Mesh()
    freight_running_gear(m)
    half = FREIGHT_LENGTH / 2
    m.box(-1.5, -half, 1.25, 1.5, half, 4.4, uv_side=(0.0, 0.2, 1.0, 0.95), uv_end=(0.0, 0.2, 0.1, 0.95),
          uv_top=(0.0, 0.96, 0.05, 1.0))
    return m


def tank_car():
    m = Mesh()
    freight_running_gear(m)
    half = FREIGHT_LENGTH / 2
    m.cylinder_y(0.0, 2.7, 1.4, -half + 0.4, half - 0.4, 16, (0.0, 0.2, 1.0, 0.95))
    m.box(-0.5, -0.5, 4.0, 0.5, 0.5, 4.5, uv_side=(0.0, 0.2, 0.05, 0.3))  # the dome
    return m


def open_car():
    m = Mesh()
    freight_running_gear(m)
    half = FREIGHT_LENGTH / 2
    m.box(-1.55, -half, 1.25, -1.4, half, 3.3, uv_side=(0.0, 0.2, 1.0, 0.95))
    m.box(1.4, -half, 1.25, 1.55, half, 3.3, uv_side=(0.0, 0.2, 1.0, 0.95))
    m.box(-1.4, half - 0.15, 1.25, 1.4, half, 3.3, uv_side=(0.0, 0.2, 0.1, 0.95))
    m.box(-1.4, -half, 1.25, 1.4, -half + 0.15, 3.3, uv_side=(0.0, 0.2, 0.1, 0.95))
    # The load of coal, heaped a little.
    m.polygon([(-1.4, -half, 2.9), (1.4, -half, 2.9), (1.4, half, 2.9), (-1.4, half, 2.9)], (0, 0, 1),
              ((0.0, 0.0), (0.05, 0.0), (0.05, 0.02), (0.0, 0.02)))
    return m


def freight_picture(body, ribs, load):
    def pixel(x, y):
        v = (y + 0.5) / 64
        n = hash_noise(x, y, 11)
        if v < 0.02:
            return (*(c + 8 * n for c in load), 255)
        if v < 0.2:
            return (40 + 8 * n, 40 + 8 * n, 42 + 8 * n, 255)
        rib = ribs and (x % 16 in (0, 1))
        shade = 0.75 if rib else 1.0
        return (*(shade * c + 8 * n for c in body), 255)

    return pixel


def write_freight_cars(out):
    cars = (
        ("box", box_car(), "box car", (120, 60, 40), True, (0, 0, 0)),
        ("tank", tank_car(), "tank car", (35, 35, 38), False, (0, 0, 0)),
        ("gondola", open_car(), "open car with coal", (95, 75, 55), True, (25, 25, 25)),
    )
    for folder, model, comment, body, ribs, load in cars:
        path = os.path.join(out, "freight_wags", folder)
        model.write(os.path.join(path, "wag.vkx"), f"{comment}, 13.6 m")
        write_tga(os.path.join(path, "wag.tga"), 128, 64, freight_picture(body, ribs, load))


# --- signal lamp, level-crossing car, sparks ------------------------------------


def write_signal_lamp(out):
    folder = os.path.join(out, "global", "siglight")
    # The lens stands a few centimetres in front of the signal head, whose
    # face is the plane y = 0; its glow, drawn larger and a little behind,
    # shows round the head as a halo.
    lamp = Mesh()
    lamp.disc_facing_minus_y(-0.03, 0.1, 16)
    lamp.write(os.path.join(folder, "siglight.vkx"), "signal lamp lens, 0.2 m across, facing -y")
    lenses = {
        "redlight": (255, 40, 25),
        "yellowlight": (255, 200, 30),
        "greenlight": (40, 255, 90),
        "whitelight": (235, 240, 255),
        "bluelight": (60, 90, 255),
    }
    for name, colour in lenses.items():
        def lens(x, y, colour=colour):
            r = math.hypot(x - 15.5, y - 15.5) / 16
            centre = max(0.0, 1.0 - r * 1.6)
            return tuple(c * (0.75 + 0.25 * centre) + (255 - c) * 0.7 * centre ** 2 for c in colour)
        write_bmp(os.path.join(folder, f"{name}.bmp"), 32, 32, lens)

    def glow(x, y):
        r = math.hypot(x - 31.5, y - 31.5) / 32
        return (255, 255, 255, 255 * max(0.0, 1.0 - r) ** 2)
    write_tga(os.path.join(folder, "flare.tga"), 64, 64, glow)

    def soft_glow(x, y):
        r = math.hypot(x - 31.5, y - 31.5) / 32
        return (255, 255, 255, 200 * max(0.0, 1.0 - r) ** 3)
    write_tga(os.path.join(folder, "flare2.tga"), 64, 64, soft_glow)


def write_road_car(out):
    folder = os.path.join(out, "global")
    car = Mesh()
    # A hatchback 4 m long, driving along x: its long sides are the boxes'
    # y faces, which take the side picture.
    car.box(-2.0, -0.85, 0.3, 2.0, 0.85, 1.0, uv_side=(0.0, 0.0, 0.2, 0.5), uv_end=(0.0, 0.0, 1.0, 0.5),
            uv_top=(0.0, 0.0, 0.2, 0.1))
    car.box(-1.3, -0.75, 1.0, 1.0, 0.75, 1.5, uv_side=(0.2, 0.5, 0.4, 1.0), uv_end=(0.0, 0.5, 1.0, 1.0),
            uv_top=(0.0, 0.0, 0.2, 0.1))
    for x in (-1.3, 1.3):
        car.cylinder_y(x, 0.3, 0.3, -0.9, -0.7, 10, (0.9, 0.9, 1.0, 1.0))
        car.cylinder_y(x, 0.3, 0.3, 0.7, 0.9, 10, (0.9, 0.9, 1.0, 1.0))
    car.write(os.path.join(folder, "car0.vkx"), "small car crossing the line, 4 m, driving along x")

    def paint(x, y):
        v = (y + 0.5) / 64
        n = hash_noise(x, y, 3)
        if v >= 0.5 and 12 < x < 116 and v < 0.92:
            return (70 + 8 * n, 90 + 8 * n, 110 + 8 * n, 255)  # windows
        if x >= 115 and v >= 0.9:
            return (20, 20, 20, 255)  # tyres
        return (30 + 6 * n, 70 + 6 * n, 170 + 6 * n, 255)  # blue paint
    write_tga(os.path.join(folder, "car0.tga"), 128, 64, paint)


def write_sparks(out):
    sparks = Mesh()
    # Crossed flat blades round the origin: a burst of sparks from any side.
    for k in range(4):
        a = math.pi * k / 4
        c, s = math.cos(a), math.sin(a)
        for sign in (1, -1):
            corners = [(-0.35 * c, -0.35 * s, -0.2), (0.35 * c, 0.35 * s, -0.2), (0.0, 0.0, 0.35)]
            normal = (-s * sign, c * sign, 0)
            if sign < 0:
                corners = [corners[1], corners[0], corners[2]]
            sparks.polygon(corners, normal, ((0, 0), (1, 0), (0.5, 1)))
    sparks.write(os.path.join(out, "global", "flashing.vkx"), "a burst of sparks, 0.7 m")


# --- trains on the other tracks -----------------------------------------------

# The cars of the suburban multiple unit that comes the other way: 20.5 m
# long (they run 21 m apart). Its picture holds the side at u 0..0.75 and the
# driving cab's face at u 0.78..1, both between v 0.2 and 0.85.
EMU_LENGTH = 20.5
EMU_SIDE_UV = (0.0, 0.2, 0.75, 0.85)
EMU_CAB_UV = (0.78, 0.2, 1.0, 0.85)
EMU_BODY, EMU_BAND = (62, 118, 88), (200, 48, 40)


def emu_car_model(cab):
    """A car of the unit; cab is "front" (+y), "back" (-y) or None."""
    m = coach_model(EMU_LENGTH, 7.2, EMU_SIDE_UV)
    half_l, half_w = EMU_LENGTH / 2, COACH_WIDTH / 2
    u0, v0, u1, v1 = EMU_CAB_UV
    if cab == "front":
        y = half_l + 0.02
        m.polygon([(half_w, y, 1.3), (-half_w, y, 1.3), (-half_w, y, 3.9), (half_w, y, 3.9)], (0, 1, 0),
                  ((u0, v0), (u1, v0), (u1, v1), (u0, v1)))
    elif cab == "back":
        y = -half_l - 0.02
        m.polygon([(-half_w, y, 1.3), (half_w, y, 1.3), (half_w, y, 3.9), (-half_w, y, 3.9)], (0, -1, 0),
                  ((u0, v0), (u1, v0), (u1, v1), (u0, v1)))
    return m


def emu_picture(night):
    width, height = 256, 128
    side_px = width * 0.75
    metres_per_px = EMU_LENGTH / side_px
    shade = 0.45 if night else 1.0
    lit = (255, 225, 140)

    def pixel(x, y):
        v = (y + 0.5) / height
        n = hash_noise(x, y, 11)
        if v < 0.2:
            return (40 + 8 * n, 40 + 8 * n, 42 + 8 * n)
        if v >= 0.86 or 0.75 * width <= x < 0.78 * width:
            return (120 + 6 * n, 122 + 6 * n, 125 + 6 * n)
        side_v = (v - 0.2) / 0.65
        if x >= 0.78 * width:
            # The cab face: two windscreens, the band, two headlights.
            across = (x - 0.78 * width) / (0.22 * width)
            if 0.62 < side_v < 0.85 and (0.08 < across < 0.46 or 0.54 < across < 0.92):
                return lit if night else (110 + 8 * n, 135 + 8 * n, 150 + 8 * n)
            if 0.2 < side_v < 0.3 and (0.1 < across < 0.22 or 0.78 < across < 0.9):
                return (255, 250, 220)
            c = EMU_BAND if 0.36 < side_v < 0.44 else EMU_BODY
            return tuple(shade * (ch + 6 * n) for ch in c)
        metres = x * metres_per_px
        # Two pairs of sliding doors, windows between them.
        door = any(abs(metres - d) < 0.65 for d in (4.4, EMU_LENGTH - 4.4))
        if door and side_v < 0.85:
            return lit if night and side_v > 0.5 else (150, 150, 140) if side_v > 0.5 else (70, 72, 70)
        if 0.5 < side_v < 0.8 and (metres % 1.6) < 1.1 and 0.6 < metres < EMU_LENGTH - 0.6:
            return lit if night else (150 + 10 * n, 175 + 10 * n, 190 + 10 * n)
        c = EMU_BAND if 0.36 < side_v < 0.44 else EMU_BODY
        return tuple(shade * (ch + 6 * n) for ch in c)

    return width, height, pixel


def write_traffic(out):
    """The unit's cars and the list of the kinds trains on the other tracks
    take: the coach that runs ahead in free driving, the unit, and the
    partner's wagons in network mode."""
    folder = os.path.join(out, "traffic")
    emu = os.path.join(folder, "emu")
    emu_car_model("front").write(os.path.join(emu, "head.vkx"), "multiple unit, driving car, cab ahead, 20.5 m")
    emu_car_model(None).write(os.path.join(emu, "middle.vkx"), "multiple unit, middle car, 20.5 m")
    emu_car_model("back").write(os.path.join(emu, "tail.vkx"), "multiple unit, driving car, cab behind, 20.5 m")
    for night in (False, True):
        w, h, pixel = emu_picture(night)
        write_bmp(os.path.join(emu, "emu_night.bmp" if night else "emu.bmp"), w, h, pixel)
    pictures = "emu\\emu.bmp\temu\\emu_night.bmp"
    lines = [
        "; Поезда на соседних путях: имя, модель, текстура, ночная текстура",
        "[not_smooth]",
        "plac_wagon\t..\\pass_wags\\pass\\plac_wagon.vkx\t..\\pass_wags\\pass\\plac_wagon.bmp"
        "\t..\\pass_wags\\pass\\plac_wagon_night.bmp",
        "gondola\t..\\freight_wags\\gondola\\wag.vkx\t..\\freight_wags\\gondola\\wag.tga",
        f"er9_gol\temu\\head.vkx\t{pictures}",
        f"er9_pric\temu\\middle.vkx\t{pictures}",
        f"er9_hv\temu\\tail.vkx\t{pictures}",
    ]
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "traffic.ref"), "wb") as f:
        for line in lines:
            f.write(line.encode("cp1251") + b"\r\n")



def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT)
    write_passenger_cars(out)
    write_freight_cars(out)
    write_signal_lamp(out)
    write_road_car(out)
    write_sparks(out)
    write_traffic(out)
    print(f"world assets in {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
