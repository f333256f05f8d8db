"""The shared pictures of the 2D panels and the windscreen, into data/:

- the automatic breakers of the three kinds ("Data\\loc\\azv1a.bmp" ...),
- the two jumper tool buttons, the air valve in its three states, the
  pressure gauge's dial and needle, the brake shoe and the extinguisher,
- the cock that every cab switch shows ("data\\loc\\kran.jpg"),
- the cab smoke, the dark around the torch at night and the three flames
  over a burnt device ("Data\\loc\\smoke.bmp", "dark.tga", "fire1.tga" ...),
- the raindrop on the glass, the exhaust puff and the rain and snow that run
  down the screen (TGA pictures with their own alpha).

Colour keys follow the slots that load them: blue (0, 0, 255) is
transparent in the valves, the gauge, the needle and the shoe, red in the
jumper buttons, black in the cock; the breakers and the extinguisher are
opaque. The cock is written as a BMP under its ".jpg" name: the engine reads
a picture by its content, not its name.
"""

import math
import os
import random
import struct

from assetkit.paint import Canvas
from assetkit.paths import data_path

BLUE = (0, 0, 255)
RED = (255, 0, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
INK = (30, 30, 30)


def loc(out, name):
    return data_path(out, "Data\\loc\\" + name)


# Breakers -------------------------------------------------------------------
# 64 x 159, the size the panels draw them at scale 1: a body with a label
# window and a lever, up for on, down for off.

def breaker(body, lever, on, caption, caption_colour, tripped=False):
    c = Canvas(64, 159, (200, 200, 195))
    c.fill(4, 4, 56, 151, body)
    c.rect(4, 4, 56, 151, INK, 2)
    c.fill(12, 12, 40, 22, (240, 240, 232))
    c.rect(12, 12, 40, 22, INK, 1)
    c.text(32, 14, 13, caption, caption_colour, "c", bold=True)
    # The lever's slot and the lever itself.
    c.fill(24, 50, 16, 76, (60, 60, 60))
    top = 52 if on else 92
    c.fill(18, top, 28, 32, lever)
    c.rect(18, top, 28, 32, INK, 1)
    c.line(22, top + 16, 42, top + 16, (255, 255, 255), 2)
    c.text(32, 132, 12, "I" if on else "O", INK, "c", bold=True)
    if tripped:
        # The trip flag: the handle stays up over open contacts.
        c.fill(10, 128, 44, 20, (230, 40, 30))
        c.text(32, 130, 12, "СРАБ", WHITE, "c", bold=True)
    return c


def breakers(out, batch):
    grey = (150, 150, 145)
    black = (55, 55, 60)
    batch.save(breaker(grey, (190, 40, 30), False, "ОТКЛ", (160, 0, 0)), loc(out, "azv1a.bmp"))
    batch.save(breaker(grey, (40, 150, 40), True, "ВКЛ", (0, 120, 0)), loc(out, "azv1b.bmp"))
    batch.save(breaker((235, 235, 225), (60, 60, 60), False, "ОТКЛ", (160, 0, 0)), loc(out, "azv2a.bmp"))
    batch.save(breaker((235, 235, 225), (60, 60, 60), True, "ВКЛ", (0, 120, 0)), loc(out, "azv2b.bmp"))
    batch.save(breaker((235, 235, 225), (60, 60, 60), True, "ВКЛ", (0, 120, 0), tripped=True),
               loc(out, "azv2c.bmp"))
    batch.save(breaker(black, (230, 200, 40), False, "ОТКЛ", (160, 0, 0)), loc(out, "azv3a.bmp"))
    batch.save(breaker(black, (230, 200, 40), True, "ВКЛ", (0, 120, 0)), loc(out, "azv3b.bmp"))


# Jumper tool buttons ---------------------------------------------------------

def jumper_button(adding):
    c = Canvas(56, 56, RED)
    c.fill(3, 3, 50, 50, (235, 235, 225))
    c.rect(3, 3, 50, 50, INK, 2)
    # A jumper: two clips and a wire between them.
    c.disc(14, 38, 5, (200, 150, 40))
    c.disc(42, 38, 5, (200, 150, 40))
    c.line(14, 38, 28, 28, (200, 40, 30), 3)
    c.line(28, 28, 42, 38, (200, 40, 30), 3)
    if adding:
        c.line(28, 8, 28, 22, (0, 130, 0), 4)
        c.line(21, 15, 35, 15, (0, 130, 0), 4)
    else:
        c.line(21, 8, 35, 22, (180, 0, 0), 4)
        c.line(35, 8, 21, 22, (180, 0, 0), 4)
    return c


# Air valves -------------------------------------------------------------------

def valve(state):
    colours = {0: (150, 150, 150), 1: (40, 170, 60), 2: (235, 150, 30)}
    c = Canvas(48, 48, BLUE)
    c.fill(4, 20, 40, 8, (110, 110, 110))  # the pipe
    c.disc(24, 24, 15, colours[state])
    c.circle(24, 24, 15, INK, 2)
    c.fill(21, 2, 6, 10, INK)  # the coil's stem
    c.fill(15, 0, 18, 5, INK)
    if state == 0:
        c.line(14, 24, 34, 24, INK, 3)
    else:
        c.line(24, 14, 24, 34, INK, 3)
    if state == 2:
        # Held open by hand: a pin through the stem.
        c.line(10, 8, 38, 8, (120, 60, 0), 3)
    return c


# Pressure gauge -----------------------------------------------------------------
# The needle is drawn at -130 degrees for 0 atm and +130 for 10, turned about
# the picture's centre, so the needle picture points straight up.

def gauge_dial():
    size = 128
    c = Canvas(size, size, BLUE)
    centre = size / 2
    c.disc(centre, centre, 62, (40, 40, 40))
    c.disc(centre, centre, 57, (245, 245, 238))
    for tenth in range(0, 101):
        angle = math.radians(-130 + 2.6 * tenth)
        outer = 54
        inner = 44 if tenth % 10 == 0 else (48 if tenth % 5 == 0 else 51)
        x1, y1 = centre + inner * math.sin(angle), centre - inner * math.cos(angle)
        x2, y2 = centre + outer * math.sin(angle), centre - outer * math.cos(angle)
        c.line(x1, y1, x2, y2, INK, 2 if tenth % 10 == 0 else 1)
        if tenth % 10 == 0:
            tx, ty = centre + 35 * math.sin(angle), centre - 35 * math.cos(angle)
            c.text(tx, ty - 7, 11, str(tenth // 10), INK, "c")
    c.text(centre, centre + 22, 10, "кгс/см²", INK, "c")
    return c


def gauge_needle():
    size = 128
    c = Canvas(size, size, BLUE)
    centre = size / 2
    c.line(centre, centre + 10, centre, centre - 50, (200, 20, 20), 3)
    c.disc(centre, centre, 6, INK)
    return c


# The 3D brake shoe (cab_parts.py) is textured from the middle of this
# picture's body.
SHOE_BODY_UV = (2 / 14, 0.2, 7 / 14, 0.8)


def brake_shoe():
    # Drawn left of the wheel as it is; the right one is turned round.
    c = Canvas(14, 44, BLUE)
    c.fill(0, 2, 9, 40, (90, 60, 40))
    c.fill(8, 4, 5, 36, (60, 40, 25))
    c.rect(0, 2, 9, 40, INK, 1)
    return c


def extinguisher():
    c = Canvas(32, 64, (225, 225, 220))
    c.fill(8, 16, 16, 44, (210, 30, 25))
    c.rect(8, 16, 16, 44, INK, 1)
    c.fill(12, 8, 8, 8, INK)
    c.line(20, 10, 29, 4, INK, 2)
    c.line(12, 10, 4, 24, INK, 2)
    c.fill(10, 28, 12, 10, WHITE)
    return c


def cock():
    # 100 pixels across, the size the vehicles' panels leave for it at their
    # scales. The handle lies along the picture's x axis: along the pipe (0
    # degrees) the cock is open, turned across it, shut.
    c = Canvas(100, 100, BLACK)
    c.disc(50, 50, 26, (170, 170, 160))
    c.circle(50, 50, 26, (60, 60, 60), 4)
    c.fill(42, 41, 56, 18, (200, 30, 30))
    c.rect(42, 41, 56, 18, (90, 10, 10), 2)
    c.disc(50, 50, 9, (60, 60, 60))
    return c


# Pictures with their own alpha --------------------------------------------------

def write_tga(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    body = bytearray()
    for row in pixels:
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    with open(path, "wb") as f:
        f.write(header + bytes(body))


def soft_disc(size, colour, edge):
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / (size / 2)
            a = max(0.0, min(1.0, (1.0 - d) / edge))
            row.append(colour + (int(round(255 * a)),))
        rows.append(row)
    return rows


# The wiper blade shares the raindrop's texture slot; it is drawn from the
# opaque patches in the picture's corners, which the round drop never shows.
DROP_SIZE = 32
DROP_CORNER = 4
DROP_CORNER_UV = (1 / DROP_SIZE, 1 / DROP_SIZE, (DROP_CORNER - 2) / DROP_SIZE, (DROP_CORNER - 2) / DROP_SIZE)


def raindrop():
    # A bright rim and a clear middle, so a drop reads as water on the glass.
    size = DROP_SIZE
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if min(x, size - 1 - x) < DROP_CORNER and min(y, size - 1 - y) < DROP_CORNER:
                row.append((200, 200, 200, 255))
                continue
            d = math.hypot(x - centre, y - centre) / (size / 2)
            if d >= 1.0:
                row.append((255, 255, 255, 0))
                continue
            rim = max(0.0, 1.0 - abs(d - 0.8) / 0.2)
            glint = max(0.0, 1.0 - math.hypot(x - centre + 5, y - centre + 5) / 4.0)
            a = 0.35 + 0.5 * rim + 0.15 * glint
            row.append((230, 240, 255, int(round(255 * min(1.0, a)))))
        rows.append(row)
    return rows


def streaks(size, count, length, seed, colour, width):
    rng = random.Random(seed)
    alpha = [[0] * size for _ in range(size)]
    for _ in range(count):
        x, y = rng.randrange(size), rng.randrange(size)
        strength = rng.randint(90, 200)
        for k in range(length):
            # The streaks lean a little and wrap round, so the picture tiles.
            px, py = (x + k // 6) % size, (y + k) % size
            for w in range(width):
                alpha[py][(px + w) % size] = max(alpha[py][(px + w) % size], strength)
    return [[colour + (alpha[y][x],) for x in range(size)] for y in range(size)]


def flakes(size, count, seed):
    rng = random.Random(seed)
    alpha = [[0] * size for _ in range(size)]
    for _ in range(count):
        cx, cy, r = rng.randrange(size), rng.randrange(size), rng.choice((1, 1, 2, 2, 3))
        for dy in range(-r, r + 1):
            for dx in range(-r, r + 1):
                if dx * dx + dy * dy <= r * r:
                    alpha[(cy + dy) % size][(cx + dx) % size] = 230
    return [[(255, 255, 255, alpha[y][x]) for x in range(size)] for y in range(size)]


def torch_dark(size):
    # The dark around the torch's light on an open panel at night: clear in
    # the middle, black towards the edges. Also laid over the whole screen,
    # faintly, for the night.
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - centre, y - centre) / (size / 2)
            a = max(0.0, min(1.0, (d - 0.3) / 0.5))
            row.append((0, 0, 0, int(round(235 * a))))
        rows.append(row)
    return rows


def fire(size, phase):
    # Flames over a burnt device, three pictures shown in turn; each phase
    # sways the tongues.
    rows = []
    for y in range(size):
        row = []
        h = 1.0 - y / (size - 1)  # 0 at the bottom, 1 at the top
        for x in range(size):
            u = x / (size - 1) * 2 - 1
            sway = 0.12 * math.sin(6.0 * h + 2.1 * phase)
            width = 0.85 * (1 - h) ** 0.8 * (0.75 + 0.25 * math.cos(7 * (u - sway) + phase))
            inside = abs(u - sway) < width
            if not inside:
                row.append((255, 120, 0, 0))
                continue
            core = 1.0 - abs(u - sway) / max(width, 1e-6)
            r, g, b = 255, int(90 + 150 * core * (1 - h)), int(30 * core)
            row.append((r, g, b, int(round(255 * min(1.0, 0.4 + core) * (1 - 0.6 * h)))))
        rows.append(row)
    return rows


def cab_smoke():
    # Grey haze that rises over the screen in a thick cab smoke; the picture
    # is drawn twice, one above the other, so its top and bottom meet.
    rng = random.Random(31)
    c = Canvas(256, 256, (150, 150, 150))
    for _ in range(70):
        x, y, r = rng.randrange(256), rng.randrange(256), rng.randrange(18, 50)
        grey = rng.randrange(120, 200)
        for dy in (-256, 0, 256):
            c.disc(x, y + dy, r, (grey, grey, grey))
    return c


def generate(out, batch):
    breakers(out, batch)
    batch.save(jumper_button(True), loc(out, "add_jumper.bmp"))
    batch.save(jumper_button(False), loc(out, "del_jumper.bmp"))
    for state in range(3):
        batch.save(valve(state), loc(out, "ventil%d.bmp" % state))
    batch.save(gauge_dial(), loc(out, "manometr.bmp"))
    batch.save(gauge_needle(), loc(out, "manometr_str.bmp"))
    batch.save(brake_shoe(), loc(out, "kolodka.bmp"))
    batch.save(extinguisher(), loc(out, "ognegas.bmp"))
    batch.save(cock(), loc(out, "kran.jpg"))

    batch.save(cab_smoke(), loc(out, "smoke.bmp"))
    write_tga(loc(out, "dark.tga"), 256, 256, torch_dark(256))
    for n in range(1, 4):
        write_tga(loc(out, "fire%d.tga" % n), 64, 64, fire(64, 2.1 * n))

    write_tga(data_path(out, "data\\global\\drop_on_glass.tga"), 32, 32, raindrop())
    write_tga(data_path(out, "data\\global\\smoke.tga"), 64, 64, soft_disc(64, (235, 235, 235), 0.8))
    write_tga(data_path(out, "data\\rain.tga"), 256, 256, streaks(256, 70, 40, 21, (200, 210, 225), 1))
    write_tga(data_path(out, "data\\snow.tga"), 256, 256, flakes(256, 160, 22))
