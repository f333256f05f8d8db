#!/usr/bin/env python3
"""Writes the sample route under data/routes/sample/.

Everything in the folder is made here: the two tracks with their curves,
grades and speed limits, two stations and a halt, the automatic-block
signals of both tracks, a level crossing, the scenery map and object list,
the start positions, a sample scenario with the models of its traffic
train, and small OBJ models and BMP pictures. Run it from anywhere; it
rewrites the folder's files in place and is deterministic, so the committed
output only changes when this script does.
"""

import math
import os
import random
import struct

import dc_route

HERE = os.path.dirname(os.path.abspath(__file__))
ROUTE = os.path.join(HERE, "..", "data", "routes", "sample")

TRACK_SPACING = 4.1  # m between the two tracks; track 2 lies left of track 1
ELECTRIFICATION = 25  # AC 25 kV

# The line as segments: length (m), curve radius (m; positive turns left,
# 0 straight), grade (per mille, positive rising in the direction of track 1).
SEGMENTS = [
    (1500, 0, 0),
    (600, 1000, 4),
    (2500, 0, 6),
    (800, -2000, 0),
    (2000, 0, -5),
    (500, 750, -3),
    (3000, 0, 0),
    (700, -1000, 2),
    (2400, 0, 0),
    (400, 500, 0),
    (5600, 0, -2),
]

# The first elements are long, so that a train placed at element 5 has room
# for its cars behind it; the rest are 25 m chords.
FIRST_ELEMENTS = [125.0] * 4
ELEMENT_LENGTH = 25.0

STATION_A = ("Берёзовая", "Beryozovaya", 500.0, 800.0)  # name, other name, platform from, to (m)
STATION_B = ("Липки", "Lipki", 14300.0, 14600.0)
HALT = ("Ольховка", "Olkhovka", 9200.0, 9400.0)  # a platform on the open line: no turnouts, no limit
LEVEL_CROSSING_AT = 11000.0
BRAKE_TEST_SIGN_AT = 2000.0


def cp1251(text):
    return text.encode("cp1251")


def write_text(name, lines):
    """A text file of the route in code page 1251 with CR LF line ends."""
    path = os.path.join(ROUTE, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        for line in lines:
            f.write(cp1251(line) + b"\r\n")


# --- the line -----------------------------------------------------------------


def build_line():
    """Vertices of track 1's centre line: (distance, x, y, z, heading, radius)."""
    lengths = list(FIRST_ELEMENTS)
    total = sum(s[0] for s in SEGMENTS)
    while sum(lengths) < total - 1e-6:
        lengths.append(min(ELEMENT_LENGTH, total - sum(lengths)))

    def segment_at(distance):
        start = 0.0
        for length, radius, grade in SEGMENTS:
            if distance < start + length or (length, radius, grade) == SEGMENTS[-1]:
                return radius, grade
            start += length
        return 0, 0

    vertices = [(0.0, 0.0, 0.0, 100.0, 0.0, 0)]
    distance, x, y, z, heading = 0.0, 0.0, 0.0, 100.0, 0.0
    for length in lengths:
        radius, grade = segment_at(distance + length / 2)
        turn = length / radius if radius else 0.0
        middle = heading + turn / 2
        x += length * math.cos(middle)
        y += length * math.sin(middle)
        z += length * grade / 1000.0
        heading += turn
        distance += length
        vertices.append((distance, x, y, z, heading, radius))
    return vertices


def offset_left(vertices, offset):
    """The line moved sideways to the left by the offset, vertex by vertex."""
    points = []
    for i, (_, x, y, z, _, _) in enumerate(vertices):
        before = vertices[max(i - 1, 0)]
        after = vertices[min(i + 1, len(vertices) - 1)]
        direction = math.atan2(after[2] - before[2], after[1] - before[1])
        points.append((x - offset * math.sin(direction), y + offset * math.cos(direction), z))
    return points


def element_at(vertices, distance):
    """The element (1-based) that holds the distance along the line."""
    for i in range(1, len(vertices)):
        if vertices[i][0] > distance:
            return i
    return len(vertices) - 1


def track_lines(points, vertices, markers):
    count = len(points) - 1
    lines = []
    for i in range(1, count + 1):
        x1, y1, z1 = points[i - 1]
        x2, y2, z2 = points[i]
        previous = -1 if i == 1 else i - 1
        following = -2 if i == count else i + 1
        position = int(round(vertices[i - 1][0]))
        lines.append(
            f"{x1:.3f},{y1:.3f},{z1:.3f},{x2:.3f},{y2:.3f},{z2:.3f},{previous},{following},"
            f"{markers.get(i, '')},{ELECTRIFICATION},{position},0"
        )
    return lines


def write_tracks(vertices):
    markers = {}
    for i in range(1, len(vertices)):
        radius = vertices[i][5]
        if radius:
            markers[i] = str(radius)
    # Turnouts at the station throats.
    for _, _, start, end in (STATION_A, STATION_B):
        for at in (start - 150, end + 150):
            markers[element_at(vertices, at)] = "1+22"
    track1 = [(x, y, z) for _, x, y, z, _, _ in vertices]
    track2 = offset_left(vertices, TRACK_SPACING)
    write_text("route1.trk", track_lines(track1, vertices, markers))
    write_text("route2.trk", track_lines(track2, vertices, markers))
    return track1, track2


def write_speeds(vertices):
    e = lambda d: element_at(vertices, d)  # noqa: E731
    count = len(vertices) - 1
    curve_limits = []
    start = 0.0
    for length, radius, _ in SEGMENTS:
        if radius and abs(radius) <= 1000:
            limit = {500: 80, 750: 100, 1000: 110}[abs(radius)]
            curve_limits.append((e(start - 100), e(start + length + 100), limit))
        start += length
    stations = [(e(s - 300), e(t + 300), 60) for _, _, s, t in (STATION_A, STATION_B)]
    crossing = (e(LEVEL_CROSSING_AT - 500), e(LEVEL_CROSSING_AT + 100), 100)

    track1 = ["; Ограничения скорости пути 1: первый элемент, последний, км/ч, примечание", ""]
    track1.append(f"1\t{count}\t120\tперегон")
    for first, last, limit in curve_limits:
        track1.append(f"{first}\t{last}\t{limit}\tкривая")
    track1.append(f"{crossing[0]}\t{crossing[1]}\t{crossing[2]}\tпереезд")
    for first, last, limit in stations:
        track1.append(f"{first}\t{last}\t{limit}\tстанция")
    write_text("speeds1.dat", track1)

    # Track 2 is driven from the far end: its ranges count down.
    track2 = ["; Ограничения скорости пути 2", ""]
    track2.append(f"{count}\t1\t120\tперегон")
    for first, last, limit in curve_limits:
        track2.append(f"{last}\t{first}\t{limit}\tкривая")
    crossing2 = (e(LEVEL_CROSSING_AT + 500), e(LEVEL_CROSSING_AT - 100), 100)
    track2.append(f"{crossing2[0]}\t{crossing2[1]}\t{crossing2[2]}\tпереезд")
    for first, last, limit in stations:
        track2.append(f"{last}\t{first}\t{limit}\tстанция")
    write_text("speeds2.dat", track2)


def write_signals(vertices):
    e = lambda d: element_at(vertices, d)  # noqa: E731
    # Track 1 runs away from element 1: its signals in rising element order.
    track1 = [(900, "ab_exit", "Н1")]
    names = iter(range(11, 99, 2))
    for at in range(2500, 12200, 1600):
        track1.append((at, "ab_line", str(next(names))))
    track1 += [(13000, "ab_line", "1"), (14000, "ab_entr", "Н"), (14800, "ab_exit", "Н2")]
    for at in range(16400, 19700, 1600):
        track1.append((at, "ab_line", str(next(names))))
    lines = ["; Светофоры пути 1: элемент, тип, имя, отметки", ""]
    lines += [f"{e(at)}\t{kind}\t{name}\t" for at, kind, name in track1]
    write_text("svetofor1.dat", lines)

    # Track 2 is driven towards element 1: falling element order.
    track2 = [(19800, "ab_line", "28"), (18200, "ab_line", "26"), (16600, "ab_line", "24")]
    track2 += [(15600, "ab_line", "2"), (14900, "ab_entr", "Ч"), (14100, "ab_exit", "Ч2")]
    names = iter(range(22, 2, -2))
    for at in range(12400, 2500, -1600):
        track2.append((at, "ab_line", str(next(names))))
    track2 += [(1900, "ab_line", "2"), (1200, "ab_entr", "Ч"), (300, "ab_exit", "Ч1")]
    lines = ["; Светофоры пути 2: элемент, тип, имя, отметки", ""]
    lines += [f"{e(at)}\t{kind}\t{name}\t" for at, kind, name in track2]
    write_text("svetofor2.dat", lines)


def write_start_positions(vertices):
    lines = ["[stations]"]
    for name, other, start, end in (STATION_A, HALT, STATION_B):
        # Track 1 stops at the far end of the platform, track 2 at its start.
        lines.append(f"{name} {element_at(vertices, end - 20)} {element_at(vertices, start + 20)} {other}")
    write_text("start_kilometers.dat", lines)


# --- the sample scenario --------------------------------------------------------


def write_scenario(vertices):
    """scenaries/trip.sc: a suburban train from Beryozovaya by the Olkhovka
    halt to Lipki, on track 1, with a speed restriction, the entry signal of
    Lipki closed at a time and opened again at a place, a detonator on the
    line and a freight train running ahead."""
    e = lambda d: element_at(vertices, d)  # noqa: E731
    start = e(STATION_A[3] - 20)  # the stop at the far end of the platform
    restriction = (e(2500), 60, e(3500))
    # The first lines are comments; the two header lines follow (fields
    # separated by TAB, "*" keeps the setting).
    header1 = ["523", "8", "*", "*", "*", "*", "*", "*", str(start), "*", "*", "*", "10", "0"]
    header2 = ["10", "2"] + ["0"] * 10 + ["0"]
    lines = [
        "; Пример сценария: пригородный поезд Берёзовая - Ольховка - Липки, путь 1",
        "; тип локомотива, вагонов, с кондиционером, нажатие на 100 т, сцепление, доля композиционных колодок,",
        "; диаметр колеса, износ спидометра, начальный элемент, зарядное давление, плотность ТМ, без воздуха, час, минута",
        "\t".join(header1),
        "; отправление (час, минута), десять уровней событий, запрет ремонта",
        "\t".join(header2),
        "[briefing]",
        "Пригородный поезд Берёзовая - Ольховка - Липки, 8 вагонов.",
        "Отправление с Берёзовой в 10.02 по открытому выходному светофору Н1.",
        "На третьем километре ремонт пути: скорость не выше 60 км/ч.",
        "Впереди по тому же пути идёт грузовой поезд.",
        "[restrictions]",
        ":Предупреждения на участок Берёзовая - Липки",
        f"{restriction[0]}\t{restriction[1]}\t{restriction[2]}",
        "[timetable]",
        f"{start}\t{STATION_A[0]}\t0\t10.02",
        f"{e(HALT[3] - 20)}\t{HALT[0]}\t10.12\t10.13",
        f"{e(STATION_B[3] - 20)}\t{STATION_B[0]}\t10.20\t0",
        "[troubles]",
        # At a time: counted from the start, since the start lies beyond it.
        f"{start - 5}\t57\t1\t300\tВходной светофор станции Липки закрыт",
        # At a place: 45 s after the train has passed the distant signal.
        f"{e(13200)}\t57\t0\t45\tВходной светофор станции Липки открыт",
        f"{e(6000)}\t47\t1\t0\tСработала петарда: остановите поезд!",
        "[ref]",
        "sample_loco\ttraffic\\loco.vkx\ttraffic\\loco.bmp",
        "sample_boxcar\ttraffic\\boxcar.vkx\ttraffic\\boxcar.bmp",
        "[removal traffic]",
        # Start element, km/h, then car kind and length pairs.
        "\t".join([str(e(2000)), "60", "sample_loco", "18"] + ["sample_boxcar", "15"] * 10),
        "\t".join([str(e(11200)), "90"]),
    ]
    write_text(os.path.join("scenaries", "trip.sc"), lines)


def write_traffic_models():
    """The freight train of the sample scenario: a locomotive and a box car,
    their length along y and centred on their track point."""
    loco = Mesh()
    loco.box(-1.2, -8.0, 0.5, 1.2, 8.0, 1.2, top=False)  # frame and bogies
    loco.box(-1.5, -8.5, 1.2, 1.5, 8.5, 4.2, bottom=True)
    loco.box(-0.4, -3.0, 4.2, 0.4, 3.0, 4.5)  # roof equipment
    loco.write("loco.vkx", "freight locomotive, 17 m", folder=os.path.join("scenaries", "traffic"))
    boxcar = Mesh()
    boxcar.box(-1.1, -6.5, 0.5, 1.1, 6.5, 1.1, top=False)
    boxcar.box(-1.45, -7.0, 1.1, 1.45, 7.0, 4.3, bottom=True)
    boxcar.write("boxcar.vkx", "covered goods wagon, 14 m", folder=os.path.join("scenaries", "traffic"))

    def loco_paint(x, y):
        if 10 <= y <= 13:
            return (240, 200, 30)  # the yellow stripe
        if y >= 20 and 4 <= x % 32 <= 12:
            return (60, 80, 110)  # windows
        return (150, 35, 30)
    write_bmp("loco.bmp", 64, 32, loco_paint, folder=os.path.join("scenaries", "traffic"))
    write_bmp("boxcar.bmp", 64, 32, lambda x, y: (90, 50, 35) if x % 8 else (60, 35, 25),
              folder=os.path.join("scenaries", "traffic"))


# --- scenery ------------------------------------------------------------------


def point_beside(vertices, distance, offset):
    """A point on the line at the distance, moved to the left by offset; and
    the heading there in degrees."""
    i = element_at(vertices, distance)
    d0, x0, y0, z0, _, _ = vertices[i - 1]
    d1, x1, y1, z1, _, _ = vertices[i]
    t = (distance - d0) / (d1 - d0)
    heading = math.atan2(y1 - y0, x1 - x0)
    x = x0 + t * (x1 - x0) - offset * math.sin(heading)
    y = y0 + t * (y1 - y0) + offset * math.cos(heading)
    return x, y, z0 + t * (z1 - z0), math.degrees(heading) % 360.0


# The ground lies this far below the rails (the foot of the ballast bed).
GROUND = -0.85
# Ground pieces follow the line in lengths of this many metres and reach this
# far to each side.
GROUND_PIECE = 500.0
GROUND_REACH = 1200.0
TRACK_PIECE = 25.0


def object_angle(heading, turn=0.0):
    """The map's angle about z for a model whose front (+y) is to face the
    heading plus turn (degrees counter-clockwise from +x): the drawing turns
    models clockwise by it."""
    return (90.0 - heading - turn) % 360.0


def grade_angle(vertices, distance):
    """The map's angle about x that tilts a model with the line's grade."""
    i = element_at(vertices, distance)
    d0, _, _, z0, _, _ = vertices[i - 1]
    d1, _, _, z1, _, _ = vertices[i]
    return -math.degrees(math.atan2(z1 - z0, d1 - d0))


def track_pieces(vertices, offset):
    """Pieces of one track every 25 m along the line: (x, y, z, heading, tilt)."""
    pieces = []
    total = vertices[-1][0]
    at = TRACK_PIECE / 2
    while at < total:
        x, y, z, heading = point_beside(vertices, at, offset)
        pieces.append((x, y, z, heading, grade_angle(vertices, at)))
        at += TRACK_PIECE
    return pieces


def ground_pieces(vertices):
    """The ground as pieces of the line GROUND_PIECE long: for each, its
    middle point and its cross-sections, each a row of (x, y, z) points from
    the far right to the far left."""
    across = [-GROUND_REACH, -300.0, -60.0, -3.0, TRACK_SPACING / 2, TRACK_SPACING + 3.0, 60.0 + TRACK_SPACING,
              300.0, GROUND_REACH]
    total = vertices[-1][0]
    pieces = []
    start = 0.0
    while start < total - 1:
        end = min(start + GROUND_PIECE, total)
        rows = []
        at = start
        while True:
            row = []
            for offset in across:
                x, y, z, _ = point_beside(vertices, min(at, total - 0.01), offset)
                row.append((x, y, z + GROUND))
            rows.append(row)
            if at >= end:
                break
            at = min(at + TRACK_PIECE, end)
        mx, my, mz, _ = point_beside(vertices, (start + end) / 2, TRACK_SPACING / 2)
        pieces.append(((mx, my, mz + GROUND), rows))
        start = end
    return pieces


def write_map(vertices, ground):
    objects = []  # (name, x, y, z, angle about x, angle about z, label)

    def place(name, distance, offset, turn=0.0, label="", height=GROUND):
        x, y, z, heading = point_beside(vertices, distance, offset)
        objects.append((name, x, y, z + height, 0.0, object_angle(heading, turn), label))

    # The ground first, then the tracks, then what stands on them.
    for number, ((x, y, z), _) in enumerate(ground):
        objects.append((f"big_ground{number:02d}", x, y, z, 0.0, 0.0, ""))
    for offset in (0.0, TRACK_SPACING):
        for x, y, z, heading, tilt in track_pieces(vertices, offset):
            objects.append(("track", x, y, z, tilt, object_angle(heading), ""))

    for station in (STATION_A, HALT, STATION_B):
        _, _, start, end = station
        at = start + 25
        while at < end:
            # Each platform's edge (its right side) faces its track.
            place("platform", at, -3.6, turn=180.0)  # right of track 1
            place("platform", at, TRACK_SPACING + 3.6)  # left of track 2
            at += 50
        # Lamp posts along both platforms light them at night.
        at = start + 40
        while at < end:
            place("light", at, -5.3, label="40")
            place("light", at, TRACK_SPACING + 5.3, turn=180.0, label="40")
            at += 70
        if station is not HALT:
            place("building", (start + end) / 2, -16, turn=90.0)
    total = vertices[-1][0]
    for km in range(1, int(total // 1000) + 1):
        place("stolbik", km * 1000.0, -3.2, label=str(km))
    place("road_cross", LEVEL_CROSSING_AT, TRACK_SPACING / 2, height=0.0)
    place("znak_probaT", BRAKE_TEST_SIGN_AT, -3.0)
    rng = random.Random(20240611)
    for _ in range(40):
        side = rng.choice((-1, 1))
        place("building", rng.uniform(1200, total - 300), side * rng.uniform(30, 90), turn=rng.choice((0, 90)))
    for _ in range(260):
        side = rng.choice((-1, 1))
        place("tree", rng.uniform(0, total), side * rng.uniform(14, 120) + (TRACK_SPACING if side > 0 else 0),
              turn=rng.uniform(0, 360))

    lines = []
    for name, x, y, z, tilt, angle, label in objects:
        lines.append(f"{name},{x:.2f},{y:.2f},{z:.2f},{tilt:.3f},0,{angle:.1f}")
        lines.append(label)
    write_text("route1.map", lines)


def write_object_list(ground):
    lines = [
        "; Объекты маршрута: имя, модель, текстура, ночная текстура",
        "[mipmap]",
        "[smooth]",
        "tree\tmodels\\tree.vkx\ttextures\\tree.bmp",
        "[not_smooth]",
        "track\tmodels\\track.vkx\ttextures\\track.bmp",
        "building\tmodels\\building.vkx\ttextures\\building.bmp\ttextures\\building_night.bmp",
        "platform\tmodels\\platform.vkx\ttextures\\platform.bmp",
        "light\tmodels\\lamp_post.vkx\ttextures\\lamp_post.bmp\ttextures\\lamp_post_night.bmp",
        "road_cross\tmodels\\road_cross.vkx\ttextures\\road.bmp",
        "stolbik\tmodels\\stolbik.vkx\ttextures\\post.bmp",
        "znak_probaT\tmodels\\sign.vkx\ttextures\\sign.bmp",
        "",
        "; Щиты ограничений скорости, которые ставят сценарии",
        "yellow_board\tmodels\\board.vkx\ttextures\\yellow_board.bmp",
        "nachalo_board\tmodels\\board.vkx\ttextures\\nachalo_board.bmp",
        "konec_board\tmodels\\board.vkx\ttextures\\konec_board.bmp",
        "",
        "; Земля вдоль линии",
    ]
    for number in range(len(ground)):
        lines.append(f"big_ground{number:02d}\tmodels\\ground{number:02d}.vkx\ttextures\\grass.bmp")
    lines += [
        "",
        "; Светофоры и их таблички",
        "signal_line\tmodels\\signal_line.vkx\ttextures\\signal.bmp",
        "signal_pred\tmodels\\signal_line.vkx\ttextures\\signal_pred.bmp",
        "signal_enter\tmodels\\signal_station.vkx\ttextures\\signal.bmp",
        "signal_exit\tmodels\\signal_station.vkx\ttextures\\signal.bmp",
        "sig_ukaz\tmodels\\sig_ukaz.vkx\ttextures\\signal.bmp",
        "plate\tmodels\\plate.vkx\ttextures\\plate.bmp",
    ]
    lines += trouble_object_lines()
    write_text("objects.ref", lines)


# --- models -------------------------------------------------------------------


class Mesh:
    def __init__(self):
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def quad(self, corners, normal, uv=((0, 0), (1, 0), (1, 1), (0, 1))):
        base_v, base_t = len(self.v), len(self.vt)
        self.v += corners
        self.vt += list(uv)
        self.vn.append(normal)
        n = len(self.vn)
        self.f.append([(base_v + k + 1, base_t + k + 1, n) for k in range(4)])

    def triangle(self, corners, normal, uv=((0, 0), (1, 0), (0.5, 1))):
        base_v, base_t = len(self.v), len(self.vt)
        self.v += corners
        self.vt += list(uv)
        self.vn.append(normal)
        n = len(self.vn)
        self.f.append([(base_v + k + 1, base_t + k + 1, n) for k in range(3)])

    def box(self, x0, y0, z0, x1, y1, z1, top=True, bottom=False, uv=(0, 0, 1, 1)):
        """An axis-aligned box; every face shows the picture's area uv (u0, v0, u1, v1)."""
        u0, v0, u1, v1 = uv
        area = ((u0, v0), (u1, v0), (u1, v1), (u0, v1))
        self.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), area)
        self.quad([(x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)], (0, 1, 0), area)
        self.quad([(x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)], (-1, 0, 0), area)
        self.quad([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0), area)
        if top:
            self.quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), area)
        if bottom:
            self.quad([(x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)], (0, 0, -1), area)

    def cone(self, cx, cy, z0, z1, radius, sides=8):
        for k in range(sides):
            a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            p0 = (cx + radius * math.cos(a0), cy + radius * math.sin(a0), z0)
            p1 = (cx + radius * math.cos(a1), cy + radius * math.sin(a1), z0)
            middle = (a0 + a1) / 2
            slope = radius / (z1 - z0)
            normal = (math.cos(middle), math.sin(middle), slope)
            uv = ((k / sides, 0), ((k + 1) / sides, 0), ((k + 0.5) / sides, 1))
            self.triangle([p0, p1, (cx, cy, z1)], normal, uv)

    def write(self, name, comment, folder="models"):
        path = os.path.join(ROUTE, folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(f"# {comment}\n")
            for x, y, z in self.v:
                f.write(f"v {x:.3f} {y:.3f} {z:.3f}\n")
            for u, v in self.vt:
                f.write(f"vt {u:.3f} {v:.3f}\n")
            for x, y, z in self.vn:
                length = math.sqrt(x * x + y * y + z * z)
                f.write(f"vn {x / length:.3f} {y / length:.3f} {z / length:.3f}\n")
            for face in self.f:
                f.write("f " + " ".join(f"{a}/{b}/{c}" for a, b, c in face) + "\n")


def write_models(ground):
    # Tree trunks stand a little into the ground, which lies lower on slopes.
    tree = Mesh()
    tree.box(-0.15, -0.15, -0.3, 0.15, 0.15, 1.5, top=False)
    tree.cone(0, 0, 1.2, 5.0, 1.6)
    tree.cone(0, 0, 3.2, 7.5, 1.1)
    tree.write("tree.vkx", "fir tree, 7.5 m")
    lod = Mesh()
    lod.cone(0, 0, -0.3, 7.5, 1.6, sides=4)
    lod.write("tree_lod3.vkx", "fir tree seen from afar")

    building = Mesh()
    building.box(-6, -4, -0.3, 6, 4, 6, top=False)
    building.quad([(-6.5, -4.5, 6), (6.5, -4.5, 6), (6.5, 0, 8), (-6.5, 0, 8)], (0, -1, 1))
    building.quad([(6.5, 4.5, 6), (-6.5, 4.5, 6), (-6.5, 0, 8), (6.5, 0, 8)], (0, 1, 1))
    building.write("building.vkx", "two-storey house, 12 x 8 m")
    shadow = Mesh()
    shadow.quad([(-7, -5, 0.05), (8, -5, 0.05), (8, 6, 0.05), (-7, 6, 0.05)], (0, 0, 1))
    shadow.write("building_shad0.vkx", "shadow of the house on the ground")

    # Models face +y along the line (the drawing turns them by 90 degrees less
    # the heading); x is to their right.
    platform = Mesh()
    platform.quad([(-1.5, -25, 1.95), (1.5, -25, 1.95), (1.5, 25, 1.95), (-1.5, 25, 1.95)], (0, 0, 1),
                  ((0, 0), (1, 0), (1, 12), (0, 12)))
    platform.quad([(-1.5, 25, 0), (-1.5, -25, 0), (-1.5, -25, 1.95), (-1.5, 25, 1.95)], (-1, 0, 0),
                  ((0, 0), (12, 0), (12, 0.2), (0, 0.2)))
    platform.quad([(1.5, -25, 0), (1.5, 25, 0), (1.5, 25, 1.95), (1.5, -25, 1.95)], (1, 0, 0),
                  ((0, 0), (12, 0), (12, 0.2), (0, 0.2)))
    platform.write("platform.vkx", "platform section, 50 m long, 1.1 m above the rails")

    road = Mesh()
    road.quad([(-15, -4, 0.05), (15, -4, 0.05), (15, 4, 0.05), (-15, 4, 0.05)], (0, 0, 1),
              ((0, 0), (4, 0), (4, 1), (0, 1)))
    road.box(-4.5, -4.5, -0.85, -4.3, -4.3, 1.2)  # barrier posts
    road.box(4.3, 4.3, -0.85, 4.5, 4.5, 1.2)
    road.write("road_cross.vkx", "level crossing: 30 m of road across the tracks")

    # Track: the ballast bed with its sleepers (a picture) and two rails of
    # 1520 mm gauge, whose heads are the rail level of the track file.
    half = TRACK_PIECE / 2 + 0.02
    sleepers = TRACK_PIECE / 0.625
    track = Mesh()
    track.quad([(-1.8, -half, -0.2), (1.8, -half, -0.2), (1.8, half, -0.2), (-1.8, half, -0.2)], (0, 0, 1),
               ((0, 0), (0.5, 0), (0.5, sleepers), (0, sleepers)))
    track.quad([(1.8, -half, -0.2), (2.7, -half, GROUND), (2.7, half, GROUND), (1.8, half, -0.2)], (1, 0, 1.5),
               ((0.52, 0), (0.73, 0), (0.73, 8), (0.52, 8)))
    track.quad([(-2.7, -half, GROUND), (-1.8, -half, -0.2), (-1.8, half, -0.2), (-2.7, half, GROUND)], (-1, 0, 1.5),
               ((0.52, 0), (0.73, 0), (0.73, 8), (0.52, 8)))
    steel = ((0.8, 0), (0.95, 0), (0.95, 8), (0.8, 8))
    for centre in (-0.79, 0.79):
        x0, x1 = centre - 0.036, centre + 0.036
        track.quad([(x0, -half, 0.0), (x1, -half, 0.0), (x1, half, 0.0), (x0, half, 0.0)], (0, 0, 1), steel)
        track.quad([(x1, -half, -0.2), (x1, half, -0.2), (x1, half, 0.0), (x1, -half, 0.0)], (1, 0, 0), steel)
        track.quad([(x0, half, -0.2), (x0, -half, -0.2), (x0, -half, 0.0), (x0, half, 0.0)], (-1, 0, 0), steel)
    track.write("track.vkx", "25 m of track: ballast, sleepers and two rails")
    far = Mesh()
    far.quad([(-2.7, -half, GROUND), (2.7, -half, GROUND), (2.7, half, -0.2), (-2.7, half, -0.2)], (0, 0, 1),
             ((0.52, 0), (0.73, 0), (0.73, 8), (0.52, 8)))
    for centre in (-0.79, 0.79):
        x0, x1 = centre - 0.036, centre + 0.036
        far.quad([(x0, -half, 0.0), (x1, -half, 0.0), (x1, half, 0.0), (x0, half, 0.0)], (0, 0, 1), steel)
    far.write("track_lod3.vkx", "25 m of track seen from afar")

    for number, ((mx, my, mz), rows) in enumerate(ground):
        piece = Mesh()
        for a, b in zip(rows, rows[1:]):
            for k in range(len(a) - 1):
                # Rows run from the right of the line to its left: left to
                # right, then forward, is counter-clockwise seen from above.
                corners = [a[k + 1], a[k], b[k], b[k + 1]]
                local = [(x - mx, y - my, z - mz) for x, y, z in corners]
                uv = [(x / 10.0, y / 10.0) for x, y, _ in corners]
                piece.quad(local, (0, 0, 1), uv)
        piece.write(f"ground{number:02d}.vkx", f"ground along the line, piece {number}")

    # A kilometre post: a white board on two legs, both faces showing the
    # kilometres it stands between (the drawing writes them on).
    post = Mesh()
    post.box(-0.42, -0.18, 1.0, 0.42, 0.18, 1.62)
    post.box(-0.35, -0.06, -0.3, -0.25, 0.06, 1.0)
    post.box(0.25, -0.06, -0.3, 0.35, 0.06, 1.0)
    post.write("stolbik.vkx", "kilometre post")

    sign = Mesh()
    sign.box(-0.04, -0.04, -0.3, 0.04, 0.04, 2.2)
    sign.quad([(-0.4, -0.06, 1.8), (0.4, -0.06, 1.8), (0.4, -0.06, 2.6), (-0.4, -0.06, 2.6)], (0, -1, 0))
    sign.write("sign.vkx", "brake-test sign")

    board = Mesh()
    board.box(-0.04, -0.04, GROUND, 0.04, 0.04, 2.0)  # the scenario stands it at rail height
    board.box(-0.35, -0.03, 2.0, 0.35, 0.03, 2.7)  # the plate, seen from both sides
    board.write("board.vkx", "speed restriction board on a post")

    # The lamp hangs to the post's left, over the platform.
    lamp = Mesh()
    pole, light = (0.05, 0.05, 0.45, 0.95), (0.55, 0.05, 0.95, 0.95)
    lamp.box(-0.08, -0.08, -0.3, 0.08, 0.08, 8.0, uv=pole)
    lamp.box(-1.6, -0.08, 7.8, 0.0, 0.08, 7.95, uv=pole)
    lamp.box(-1.9, -0.3, 7.6, -1.3, 0.3, 7.85, bottom=True, uv=light)
    lamp.write("lamp_post.vkx", "platform lamp post, 8 m, its lamp over the platform")

    # Signals: the lamps stand on the plane y = 0 in front of the head (the
    # train comes from -y), the number plates hang on the mast below.
    for name, height, head_low in (("signal_line.vkx", 5.8, 4.45), ("signal_station.vkx", 7.0, 4.1)):
        mast = Mesh()
        mast.box(-0.05, 0.08, -0.3, 0.19, 0.32, height)
        mast.box(-0.28, 0.0, head_low, 0.28, 0.36, height)  # lamp head
        mast.write(name, f"signal mast, {height} m")
    indicator = Mesh()
    indicator.box(-0.3, 0.0, 3.78, 0.3, 0.3, 4.58)
    indicator.write("sig_ukaz.vkx", "route indicator")
    plate = Mesh()
    plate.quad([(-0.02, 0, -0.33), (0.22, 0, -0.33), (0.22, 0, 0.01), (-0.02, 0, 0.01)], (0, -1, 0))
    plate.write("plate.vkx", "number plate of a signal")

    # The sky dome, with a skirt below the horizon in the horizon's colour so
    # that no gap shows beyond the ground.
    sky = Mesh()
    rings, sides, radius = 6, 16, 1200.0
    # (A narrow skirt: the ground covers what lies lower, and every pixel of
    # sky drawn under it costs time on a software renderer.)
    elevations = [-math.pi / 45] + [math.pi / 2 * r / rings for r in range(rings + 1)]
    for r in range(len(elevations) - 1):
        e0, e1 = elevations[r], elevations[r + 1]
        # The skirt takes the picture's bottom row; ring q above it rows q..q+1.
        # (Not quite 0: the picture repeats, and its top row must not bleed in.)
        v0, v1 = (max((r - 1) / rings, 0.02), r / rings) if r > 0 else (0.02, 0.02)
        for k in range(sides):
            a0, a1 = 2 * math.pi * k / sides, 2 * math.pi * (k + 1) / sides
            corners = [
                (radius * math.cos(e0) * math.cos(a1), radius * math.cos(e0) * math.sin(a1), radius * math.sin(e0)),
                (radius * math.cos(e0) * math.cos(a0), radius * math.cos(e0) * math.sin(a0), radius * math.sin(e0)),
                (radius * math.cos(e1) * math.cos(a0), radius * math.cos(e1) * math.sin(a0), radius * math.sin(e1)),
                (radius * math.cos(e1) * math.cos(a1), radius * math.cos(e1) * math.sin(a1), radius * math.sin(e1)),
            ]
            inward = (-math.cos(a0), -math.sin(a0), -math.sin(e0))
            uv = ((k + 1) / sides, v0), (k / sides, v0), (k / sides, v1), ((k + 1) / sides, v1)
            sky.quad(corners, inward, uv)
    sky.write("sky.vkx", "sky dome seen from inside, 1200 m, with a skirt below the horizon")


# --- pictures -----------------------------------------------------------------


def write_bmp(name, width, height, pixel, folder="textures"):
    """A 24-bit BMP; pixel(x, y) gives (r, g, b) with y from the bottom."""
    row = (width * 3 + 3) // 4 * 4
    data = bytearray()
    for y in range(height):
        line = bytearray()
        for x in range(width):
            r, g, b = (max(0, min(255, int(c))) for c in pixel(x, y))
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    path = os.path.join(ROUTE, folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(header + info + data)


def noise(seed):
    rng = random.Random(seed)
    table = [rng.uniform(-1, 1) for _ in range(64 * 64)]
    return lambda x, y: table[(y % 64) * 64 + (x % 64)]


# Letters of the restriction boards on an 8 x 8 grid, the top row first:
# "Н" (start of the restriction) and "К" (its end).
LETTER_N = ["X....X..", "X....X..", "X....X..", "XXXXXX..", "X....X..", "X....X..", "X....X..", "........"]
LETTER_K = ["X...X...", "X..X....", "X.X.....", "XX......", "X.X.....", "X..X....", "X...X...", "........"]


def letter_board(letter):
    """A white board with a black border and a black letter, 32 x 32."""
    def pixel(x, y):
        if x < 2 or x > 29 or y < 2 or y > 29:
            return (20, 20, 20)
        row, column = (31 - y - 4) // 3, (x - 6) // 3
        if 0 <= row < 8 and 0 <= column < 8 and letter[row][column] == "X":
            return (20, 20, 20)
        return (245, 245, 245)
    return pixel


def write_pictures():
    n = noise(1)
    write_bmp("tree.bmp", 32, 32, lambda x, y: (30 + 15 * n(x, y), 90 + 30 * n(x + 7, y), 35 + 10 * n(x, y + 3)))

    def wall(night):
        def pixel(x, y):
            window = 6 <= x % 16 <= 11 and 6 <= y % 16 <= 12
            if window:
                return (230, 200, 110) if night else (70, 90, 120)
            return (150 + 10 * n(x, y), 110 + 8 * n(x, y), 90) if not night else (40, 35, 35)
        return pixel
    write_bmp("building.bmp", 64, 64, wall(False))
    write_bmp("building_night.bmp", 64, 64, wall(True))
    write_bmp("platform.bmp", 32, 32,
              lambda x, y: (230, 200, 40) if x >= 29 else (150 + 12 * n(x, y), 150 + 12 * n(x, y), 145))
    write_bmp("road.bmp", 64, 16,
              lambda x, y: (235, 235, 235) if (x % 16 < 8 and 7 <= y <= 8) else (60 + 10 * n(x, y),) * 3)
    write_bmp("post.bmp", 16, 16, lambda x, y: (20, 20, 20) if x in (0, 15) or y in (0, 15) else (240, 240, 240))

    # Track, in columns: sleepers on ballast (one sleeper a picture height,
    # the picture repeating along the track), plain ballast, rail steel.
    def track(x, y):
        k = n(x, y)
        if x < 32:
            if 20 <= y < 44 and 3 <= x < 29:
                return (92 + 8 * k, 72 + 6 * k, 55 + 5 * k)
            return (118 + 22 * k, 110 + 20 * k, 100 + 18 * k)
        if x < 48:
            return (112 + 22 * k, 104 + 20 * k, 95 + 18 * k)
        return (150 + 10 * k, 148 + 10 * k, 145 + 10 * k)
    write_bmp("track.bmp", 64, 64, track)
    write_bmp("grass.bmp", 64, 64,
              lambda x, y: (78 + 16 * n(x, y) + 8 * n(x // 8, y // 8), 112 + 22 * n(x + 5, y) + 10 * n(x // 8 + 3, y // 8),
                            48 + 10 * n(x, y + 9)))

    # The left half is the post, the right half the lamp.
    def lamp_post(night):
        def pixel(x, y):
            if x >= 8:
                return (255, 240, 190) if night else (210, 210, 200)
            return (70, 72, 75) if not night else (20, 20, 22)
        return pixel
    write_bmp("lamp_post.bmp", 16, 16, lamp_post(False))
    write_bmp("lamp_post_night.bmp", 16, 16, lamp_post(True))
    write_bmp("sign.bmp", 32, 32,
              lambda x, y: (20, 20, 20) if (x < 3 or x > 28 or y < 3 or y > 28 or abs(x - y) < 2) else (245, 245, 245))
    write_bmp("yellow_board.bmp", 32, 32,
              lambda x, y: (20, 20, 20) if (x < 2 or x > 29 or y < 2 or y > 29) else (250, 210, 20))
    write_bmp("nachalo_board.bmp", 32, 32, letter_board(LETTER_N))
    write_bmp("konec_board.bmp", 32, 32, letter_board(LETTER_K))
    write_bmp("signal.bmp", 16, 16, lambda x, y: (45 + 10 * n(x, y),) * 3)
    write_bmp("signal_pred.bmp", 16, 16, lambda x, y: (235, 235, 235) if (x + y) % 8 < 4 else (30, 30, 30))
    write_bmp("plate.bmp", 16, 16,
              lambda x, y: (20, 20, 20) if x in (0, 15) or y in (0, 15) else (245, 245, 245))

    def sky(low, high):
        return lambda x, y: tuple(low[i] + (high[i] - low[i]) * y / 63 for i in range(3))
    write_bmp("sky_day.bmp", 64, 64, sky((190, 215, 240), (60, 120, 210)))
    write_bmp("sky_sunrise.bmp", 64, 64, sky((250, 190, 120), (90, 120, 190)))
    write_bmp("sky_sunset.bmp", 64, 64, sky((240, 130, 80), (60, 60, 130)))
    write_bmp("sky_night.bmp", 64, 64, sky((25, 30, 55), (5, 5, 20)))


# --- objects the instructor's troubles put on the line ---------------------------
#
# The drawing places them ahead of the train when a trouble is switched on,
# at rail height on the driven track (boards and signalmen beside it). Each
# stands with its picture towards the coming train, which approaches from -y.

# Name, model, texture of each.
TROUBLE_OBJECTS = [
    ("bad_track", "bad_track.vkx", "rail.bmp"),
    ("bad_track2", "bad_track2.vkx", "rail.bmp"),
    ("opk_curvedR", "opk_curved.vkx", "mast.bmp"),
    ("prep_wagon", "prep_wagon.vkx", "prep_wagon.bmp"),
    ("puteec", "figure_flag.vkx", "puteec.bmp"),
    ("signalistY", "figure_flag.vkx", "signalist_yellow.bmp"),
    ("signalistR", "figure_flag.vkx", "signalist_red.bmp"),
    ("signalistStop", "figure_arms.vkx", "signalist_stop.bmp"),
    ("s_board1", "board.vkx", "s_board.bmp"),
    ("s_board2", "board.vkx", "s_board.bmp"),
    ("prepTPdown", "board.vkx", "tp_warning.bmp"),
    ("TPdown", "board.vkx", "tp_down.bmp"),
    ("TPup", "board.vkx", "tp_up.bmp"),
    ("zaraza", "board.vkx", "zaraza.bmp"),
]

RAIL_GAUGE = 1.52  # m between the rails' centres
RAIL = 0.08  # m wide and high


def trouble_object_lines():
    lines = ["", "; Что ставят на путь неисправности инструктора"]
    for name, model, texture in TROUBLE_OBJECTS:
        lines.append(f"{name}\tmodels\\{model}\ttextures\\{texture}")
    return lines


def beam(mesh, start, end, width, height, uv=(0, 0, 1, 1)):
    """A box of width x height section whose axis runs from start to end (any direction)."""
    sx, sy, sz = start
    ex, ey, ez = end
    ax, ay, az = ex - sx, ey - sy, ez - sz
    length = math.sqrt(ax * ax + ay * ay + az * az)
    ax, ay, az = ax / length, ay / length, az / length
    # side: horizontal, across the axis; up: across both
    side = (-ay, ax, 0.0) if abs(az) < 0.99 else (1.0, 0.0, 0.0)
    s = math.sqrt(side[0] ** 2 + side[1] ** 2 + side[2] ** 2)
    side = tuple(c / s for c in side)
    up = (ay * side[2] - az * side[1], az * side[0] - ax * side[2], ax * side[1] - ay * side[0])
    u0, v0, u1, v1 = uv
    area = ((u0, v0), (u1, v0), (u1, v1), (u0, v1))

    def corner(point, a, b):
        return tuple(point[i] + a * width / 2 * side[i] + b * height / 2 * up[i] for i in range(3))

    ring = [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    for k in range(4):
        a0, b0 = ring[k]
        a1, b1 = ring[(k + 1) % 4]
        normal = tuple((a0 + a1) / 2 * side[i] + (b0 + b1) / 2 * up[i] for i in range(3))
        mesh.quad([corner(start, a0, b0), corner(start, a1, b1), corner(end, a1, b1), corner(end, a0, b0)],
                  normal, area)
    axis = (ax, ay, az)
    mesh.quad([corner(start, a, b) for a, b in reversed(ring)], tuple(-c for c in axis), area)
    mesh.quad([corner(end, a, b) for a, b in ring], axis, area)


# Areas of the colour patch picture shared by the figures and the rails.
PATCH = {name: (0.25 * (k % 4) + 0.05, 0.25 * (k // 4) + 0.05, 0.25 * (k % 4) + 0.2, 0.25 * (k // 4) + 0.2)
         for k, name in enumerate(["vest", "trousers", "skin", "helmet", "flag", "rail", "rust", "boots"])}


def figure(mesh, arms_up):
    """A person facing -y, standing on the ground beside the track (on the
    ballast between the rails the boots sink in); with arms_up both arms are
    raised, else the right hand holds a flag out."""
    p = PATCH
    feet = GROUND
    knee, hip, shoulder, neck = feet + 0.5, feet + 1.0, feet + 1.6, feet + 1.62
    mesh.box(-0.2, -0.14, feet, -0.03, 0.12, feet + 0.12, uv=p["boots"])
    mesh.box(0.03, -0.14, feet, 0.2, 0.12, feet + 0.12, uv=p["boots"])
    mesh.box(-0.18, -0.08, feet + 0.12, -0.04, 0.08, hip, uv=p["trousers"])
    mesh.box(0.04, -0.08, feet + 0.12, 0.18, 0.08, hip, uv=p["trousers"])
    mesh.box(-0.24, -0.12, hip, 0.24, 0.12, shoulder, uv=p["vest"])
    mesh.box(-0.09, -0.1, shoulder, 0.09, 0.1, neck + 0.22, uv=p["skin"])
    mesh.box(-0.12, -0.13, neck + 0.2, 0.12, 0.13, neck + 0.32, uv=p["helmet"])
    if arms_up:
        beam(mesh, (-0.3, 0.0, shoulder - 0.05), (-0.6, 0.0, shoulder + 0.55), 0.1, 0.1, uv=p["vest"])
        beam(mesh, (0.3, 0.0, shoulder - 0.05), (0.6, 0.0, shoulder + 0.55), 0.1, 0.1, uv=p["vest"])
    else:
        beam(mesh, (-0.3, 0.0, shoulder - 0.05), (-0.32, 0.0, hip + 0.05), 0.1, 0.1, uv=p["vest"])
        beam(mesh, (0.3, 0.0, shoulder - 0.05), (0.62, -0.05, shoulder - 0.3), 0.1, 0.1, uv=p["vest"])
        staff = (0.64, -0.07)
        beam(mesh, (staff[0], staff[1], knee + 0.2), (staff[0], staff[1], shoulder + 0.4), 0.03, 0.03,
             uv=p["trousers"])
        mesh.box(staff[0] + 0.01, -0.08, shoulder - 0.05, staff[0] + 0.45, -0.06, shoulder + 0.38, uv=p["flag"])


def rail(mesh, start, end, colour="rail"):
    beam(mesh, (start[0], start[1], RAIL / 2), (end[0], end[1], RAIL / 2), RAIL, RAIL, uv=PATCH[colour])


def write_trouble_models():
    half = RAIL_GAUGE / 2

    # A broken rail: the right rail snapped, its end lifted and a gap left,
    # with a rusty stretch before the break.
    broken = Mesh()
    rail(broken, (-half, -6.0), (-half, 6.0))
    rail(broken, (half, -6.0), (half, -1.5), "rust")
    beam(broken, (half, -1.5, RAIL / 2), (half + 0.06, -0.1, 0.32), RAIL, RAIL, uv=PATCH["rust"])
    rail(broken, (half + 0.05, 0.25), (half, 6.0))
    broken.write("bad_track.vkx", "broken rail, 12 m of the right rail snapped and lifted")

    # A kink: both rails thrown half a metre aside over a few metres.
    kink = Mesh()
    for x in (-half, half):
        points = [(x, -8.0), (x, -3.0), (x + 0.5, 0.0), (x, 3.0), (x, 8.0)]
        for a, b in zip(points, points[1:]):
            rail(kink, a, b)
    kink.write("bad_track2.vkx", "track kink, the rails thrown 0.5 m aside")

    # A catenary mast right of the track, leaning over it, its arm askew.
    mast = Mesh()
    beam(mast, (3.3, 0.0, -0.85), (2.6, 0.0, 7.6), 0.3, 0.3)
    beam(mast, (2.65, 0.0, 7.0), (-0.6, 0.0, 6.1), 0.12, 0.12)
    beam(mast, (2.7, 0.0, 6.3), (0.2, 0.0, 6.0), 0.08, 0.08)
    mast.write("opk_curved.vkx", "catenary mast leaning towards the track, 7.6 m")

    # A goods wagon standing on the line, 14 m long, wheels on the rails.
    wagon = Mesh()
    body, gear = (0.0, 0.3, 1.0, 1.0), (0.0, 0.0, 1.0, 0.25)
    wagon.box(-1.55, -7.0, 1.1, 1.55, 7.0, 4.2, bottom=True, uv=body)
    wagon.box(-1.3, -7.4, 0.9, 1.3, 7.4, 1.1, uv=gear)  # frame and buffers' beam
    for y in (-5.0, -3.4, 3.4, 5.0):
        wagon.box(-0.82, y - 0.45, 0.0, 0.82, y + 0.45, 0.9, uv=gear)
    wagon.write("prep_wagon.vkx", "goods wagon standing on the line, 14 m")

    person = Mesh()
    figure(person, arms_up=False)
    person.write("figure_flag.vkx", "person in a work vest holding a flag in the right hand, 1.8 m")
    stop = Mesh()
    figure(stop, arms_up=True)
    stop.write("figure_arms.vkx", "person in a work vest with both arms raised, 1.8 m")


# A 5 x 7 letter "С" (the whistle sign) and an exclamation mark.
LETTER_S = [".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."]
MARK = ["..X..", "..X..", "..X..", "..X..", "..X..", ".....", "..X.."]


def glyph(rows, x, y, x0, y0, scale):
    """True where the 5 x 7 glyph drawn at (x0, y0) (its top left, y from the top) in cells of scale pixels covers (x, y)."""
    cx, cy = (x - x0) // scale, (y - y0) // scale
    return 0 <= cx < 5 and 0 <= cy < 7 and rows[cy][cx] == "X"


def write_trouble_pictures():
    def patches(x, y):
        colours = [(255, 120, 0), (40, 45, 60), (225, 180, 150), (250, 250, 250),
                   (250, 250, 250), (150, 150, 155), (120, 60, 30), (20, 20, 20)]
        return colours[((y // 8) * 4 + x // 8) % len(colours)]

    # Each figure's patch picture differs in its flag (and the vest of the
    # signalmen is red-orange like the track workers').
    def figure_picture(flag, vest=(255, 120, 0)):
        def pixel(x, y):
            k = (y // 8) * 4 + x // 8
            if k == 0:
                return vest
            if k == 4:
                return flag
            return patches(x, y)
        return pixel

    write_bmp("puteec.bmp", 32, 32, figure_picture((250, 250, 250)))
    write_bmp("signalist_yellow.bmp", 32, 32, figure_picture((250, 210, 0)))
    write_bmp("signalist_red.bmp", 32, 32, figure_picture((220, 20, 20)))
    write_bmp("signalist_stop.bmp", 32, 32, figure_picture((220, 20, 20)))
    write_bmp("rail.bmp", 32, 32, patches)
    write_bmp("mast.bmp", 16, 16, lambda x, y: (110 + 8 * (x % 3), 112, 108))
    # Planks of a brown goods wagon above, the dark running gear below.
    write_bmp("prep_wagon.bmp", 64, 64,
              lambda x, y: (30, 28, 26) if y < 16 else (125, 58, 36) if x % 8 else (90, 40, 25))

    def board(background, mark):
        def pixel(x, y):
            top = 31 - y
            if x < 2 or x > 29 or top < 2 or top > 29:
                return (20, 20, 20)
            return mark(x, top) or background
        return pixel

    white, black, blue = (245, 245, 245), (15, 15, 15), (30, 70, 170)
    write_bmp("s_board.bmp", 32, 32, board(white, lambda x, y: black if glyph(LETTER_S, x, y, 6, 2, 4) else None))
    write_bmp("zaraza.bmp", 32, 32, board((250, 210, 0), lambda x, y: black if glyph(MARK, x, y, 6, 2, 4) else None))
    # Pantograph signs: white bars on blue; the warning shows two bars, the
    # lowering sign a broken bar, the raising sign a whole one over a post.
    write_bmp("tp_warning.bmp", 32, 32,
              board(blue, lambda x, y: white if 6 <= x <= 25 and (9 <= y <= 12 or 19 <= y <= 22) else None))
    write_bmp("tp_down.bmp", 32, 32,
              board(blue, lambda x, y: white if 14 <= y <= 17 and (5 <= x <= 12 or 19 <= x <= 26) else None))
    write_bmp("tp_up.bmp", 32, 32,
              board(blue, lambda x, y: white if (8 <= y <= 11 and 5 <= x <= 26) or (14 <= x <= 17 and y >= 11 and y <= 25)
                    else None))


def main():
    vertices = build_line()
    write_tracks(vertices)
    write_speeds(vertices)
    write_signals(vertices)
    write_start_positions(vertices)
    write_scenario(vertices)
    write_traffic_models()
    ground = ground_pieces(vertices)
    write_map(vertices, ground)
    write_object_list(ground)
    write_models(ground)
    write_pictures()
    write_trouble_models()
    write_trouble_pictures()
    print(f"sample route: {len(vertices) - 1} elements, {vertices[-1][0] / 1000:.1f} km, in {os.path.normpath(ROUTE)}")
    # Its direct-current twin (also made by the build, which does not commit it).
    dc_route.generate(os.path.join(HERE, "..", "data"), None)


if __name__ == "__main__":
    main()
