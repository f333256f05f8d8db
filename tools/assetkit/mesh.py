"""Models for the asset scripts: a small mesh builder that writes the
program's model format (Wavefront OBJ text; metres, z up, faces counter-
clockwise seen from their front, texture v counted from the bottom row).

A Mesh collects faces; every primitive takes a uv rectangle (u0, v0, u1, v1)
of the texture it is drawn with, usually a cell of an Atlas (assetkit.atlas),
so one picture can colour a whole model. Primitives:

    box(x0, y0, z0, x1, y1, z1, uv)       an axis-aligned box
    quad(p0, p1, p2, p3, uv)              four corners, counter-clockwise
    cylinder(p, axis, radius, length, uv) along "x", "y" or "z" from p
    disc(centre, axis, radius, uv)        a flat round face
    beam(p, q, width, height, uv)         a square bar from p to q

Meshes combine with add(other, transform), where transform is a function
of a point, built from translate(), rotate_x/y/z() and compose().

A model with frames (a switch in each of its positions) is saved from the
mesh every frame shows and one mesh per frame: save(path, frames=[...])
writes each frame's faces after a line "o frame N", the engine draws the
shared faces and those of the frame it is asked for.
"""

import math
import os


def translate(dx, dy, dz):
    return lambda p: (p[0] + dx, p[1] + dy, p[2] + dz)


def rotate_x(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda p: (p[0], p[1] * c - p[2] * s, p[1] * s + p[2] * c)


def rotate_y(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda p: (p[0] * c + p[2] * s, p[1], -p[0] * s + p[2] * c)


def rotate_z(degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda p: (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])


def compose(*transforms):
    """Applies the transforms in the order given."""
    def apply(p):
        for t in transforms:
            p = t(p)
        return p
    return apply


FULL = (0.0, 0.0, 1.0, 1.0)


class Mesh:
    def __init__(self):
        self.faces = []  # each a list of ((x, y, z), (u, v))

    def face(self, corners):
        """A polygon given as ((x, y, z), (u, v)) corners, counter-clockwise."""
        self.faces.append([(tuple(float(c) for c in p), tuple(float(c) for c in t)) for p, t in corners])

    def quad(self, p0, p1, p2, p3, uv=FULL):
        u0, v0, u1, v1 = uv
        self.face([(p0, (u0, v0)), (p1, (u1, v0)), (p2, (u1, v1)), (p3, (u0, v1))])

    def box(self, x0, y0, z0, x1, y1, z1, uv=FULL, skip=()):
        """Six outward faces; skip names faces to leave out ("-x", "+x",
        "-y", "+y", "-z", "+z"). Each face shows the whole uv rectangle."""
        x0, x1 = min(x0, x1), max(x0, x1)
        y0, y1 = min(y0, y1), max(y0, y1)
        z0, z1 = min(z0, z1), max(z0, z1)
        faces = {
            "-y": ((x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)),
            "+y": ((x1, y1, z0), (x0, y1, z0), (x0, y1, z1), (x1, y1, z1)),
            "-x": ((x0, y1, z0), (x0, y0, z0), (x0, y0, z1), (x0, y1, z1)),
            "+x": ((x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)),
            "+z": ((x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)),
            "-z": ((x0, y1, z0), (x1, y1, z0), (x1, y0, z0), (x0, y0, z0)),
        }
        for name, corners in faces.items():
            if name not in skip:
                self.quad(*corners, uv=uv)

    def inner_box(self, x0, y0, z0, x1, y1, z1, uvs, skip=()):
        """A room: the six faces turned inwards, each with its own uv
        rectangle from the dict uvs (keys as for box; "*" for the rest)."""
        x0, x1 = min(x0, x1), max(x0, x1)
        y0, y1 = min(y0, y1), max(y0, y1)
        z0, z1 = min(z0, z1), max(z0, z1)
        faces = {
            "-y": ((x1, y0, z0), (x0, y0, z0), (x0, y0, z1), (x1, y0, z1)),
            "+y": ((x0, y1, z0), (x1, y1, z0), (x1, y1, z1), (x0, y1, z1)),
            "-x": ((x0, y0, z0), (x0, y1, z0), (x0, y1, z1), (x0, y0, z1)),
            "+x": ((x1, y1, z0), (x1, y0, z0), (x1, y0, z1), (x1, y1, z1)),
            "+z": ((x0, y1, z1), (x1, y1, z1), (x1, y0, z1), (x0, y0, z1)),
            "-z": ((x0, y0, z0), (x1, y0, z0), (x1, y1, z0), (x0, y1, z0)),
        }
        for name, corners in faces.items():
            if name not in skip:
                self.quad(*corners, uv=uvs.get(name, uvs.get("*", FULL)))

    def cylinder(self, p, axis, radius, length, uv=FULL, segments=16, caps=True, radius2=None):
        """From p along the axis for length; radius2 makes a cone frustum."""
        r2 = radius if radius2 is None else radius2
        u0, v0, u1, v1 = uv
        ring0, ring1 = [], []
        for k in range(segments + 1):
            a = 2 * math.pi * k / segments
            ring0.append(_on_axis(p, axis, 0.0, radius * math.cos(a), radius * math.sin(a)))
            ring1.append(_on_axis(p, axis, length, r2 * math.cos(a), r2 * math.sin(a)))
        for k in range(segments):
            ua = u0 + (u1 - u0) * k / segments
            ub = u0 + (u1 - u0) * (k + 1) / segments
            self.face([(ring0[k], (ua, v0)), (ring0[k + 1], (ub, v0)), (ring1[k + 1], (ub, v1)), (ring1[k], (ua, v1))])
        if caps:
            self.disc(_on_axis(p, axis, length, 0, 0), axis, r2, uv, segments)
            self.disc(p, axis, radius, uv, segments, facing=-1)

    def disc(self, centre, axis, radius, uv=FULL, segments=16, facing=1):
        """A round face whose normal points along +axis (facing 1) or -axis."""
        u0, v0, u1, v1 = uv
        corners = []
        for k in range(segments):
            a = 2 * math.pi * k / segments * facing
            c, s = math.cos(a), math.sin(a)
            point = _on_axis(centre, axis, 0.0, radius * c, radius * s)
            corners.append((point, (u0 + (u1 - u0) * (c + 1) / 2, v0 + (v1 - v0) * (s * facing + 1) / 2)))
        self.face(corners)

    def beam(self, p, q, width, height, uv=FULL):
        """A bar of the given cross-section from p to q (its height along
        the world z where the bar is not vertical)."""
        d = [q[i] - p[i] for i in range(3)]
        length = math.sqrt(sum(c * c for c in d))
        if length == 0:
            return
        d = [c / length for c in d]
        up = (0.0, 0.0, 1.0) if abs(d[2]) < 0.9 else (1.0, 0.0, 0.0)
        side = _normalise(_cross(d, up))
        top = _cross(side, d)
        hw, hh = width / 2, height / 2
        def corner(base, a, b):
            return tuple(base[i] + side[i] * a + top[i] * b for i in range(3))
        ends = [[corner(e, a, b) for a, b in ((-hw, -hh), (hw, -hh), (hw, hh), (-hw, hh))] for e in (p, q)]
        for k in range(4):
            n = (k + 1) % 4
            self.quad(ends[0][n], ends[0][k], ends[1][k], ends[1][n], uv)
        self.quad(*ends[0], uv=uv)
        self.quad(*reversed(ends[1]), uv=uv)

    def plane(self, centre, right, up, w, h, uv=FULL):
        """A rectangle facing right x up (its front), the texture's right
        and up along the two vectors."""
        c = centre
        def at(a, b):
            return tuple(c[i] + right[i] * a + up[i] * b for i in range(3))
        self.quad(at(-w / 2, -h / 2), at(w / 2, -h / 2), at(w / 2, h / 2), at(-w / 2, h / 2), uv)

    def round_face(self, centre, right, up, radius, uv=FULL, segments=24):
        """A disc facing right x up, its texture upright along up."""
        u0, v0, u1, v1 = uv
        corners = []
        for k in range(segments):
            a = 2 * math.pi * k / segments
            ca, sa = math.cos(a), math.sin(a)
            p = tuple(centre[i] + (right[i] * ca + up[i] * sa) * radius for i in range(3))
            corners.append((p, (u0 + (u1 - u0) * (ca + 1) / 2, v0 + (v1 - v0) * (sa + 1) / 2)))
        self.face(corners)

    def wall(self, origin, right, up, w, h, holes=(), uv=FULL):
        """A w x h rectangle from its bottom-left corner, facing right x up,
        with rectangular holes (a0, b0, a1, b1 in metres along right and up).
        The texture spans the whole wall, holes or not."""
        u0, v0, u1, v1 = uv
        xs = sorted({0.0, float(w)} | {min(max(x, 0.0), w) for hole in holes for x in (hole[0], hole[2])})
        ys = sorted({0.0, float(h)} | {min(max(y, 0.0), h) for hole in holes for y in (hole[1], hole[3])})
        def at(a, b):
            return tuple(origin[i] + right[i] * a + up[i] * b for i in range(3))
        def tex(a, b):
            return (u0 + (u1 - u0) * a / w, v0 + (v1 - v0) * b / h)
        for i in range(len(xs) - 1):
            for j in range(len(ys) - 1):
                a, b = (xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2
                if any(hole[0] < a < hole[2] and hole[1] < b < hole[3] for hole in holes):
                    continue
                corners = [(xs[i], ys[j]), (xs[i + 1], ys[j]), (xs[i + 1], ys[j + 1]), (xs[i], ys[j + 1])]
                self.face([(at(*p), tex(*p)) for p in corners])

    def add(self, other, transform=None):
        for f in other.faces:
            self.faces.append([((transform(p) if transform else p), t) for p, t in f])
        return self

    def transformed(self, transform):
        return Mesh().add(self, transform)

    def obj_text(self, comment="", frames=()):
        lines = ["# " + comment] if comment else []
        vertex_index, uv_index = {}, {}
        vs, vts, fs = [], [], []
        for number, part in enumerate([self] + list(frames)):
            if number > 0:
                fs.append("o frame %d" % (number - 1))
            for f in part.faces:
                refs = []
                for p, t in f:
                    pk = tuple(round(c, 5) for c in p)
                    tk = tuple(round(c, 5) for c in t)
                    if pk not in vertex_index:
                        vertex_index[pk] = len(vs) + 1
                        vs.append("v %g %g %g" % pk)
                    if tk not in uv_index:
                        uv_index[tk] = len(vts) + 1
                        vts.append("vt %g %g" % tk)
                    refs.append("%d/%d" % (vertex_index[pk], uv_index[tk]))
                fs.append("f " + " ".join(refs))
        return "\n".join(lines + vs + vts + fs) + "\n"

    def save(self, path, comment="", frames=()):
        """frames: one Mesh per frame, each drawn with this one's faces."""
        if not self.faces and not any(frame.faces for frame in frames):
            raise ValueError("a model needs faces: " + path)
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "w", encoding="ascii", newline="\n") as f:
            f.write(self.obj_text(comment, frames))


def _on_axis(p, axis, along, a, b):
    x, y, z = p
    if axis == "x":
        return (x + along, y + a, z + b)
    if axis == "y":
        return (x + b, y + along, z + a)
    return (x + a, y + b, z + along)


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(v):
    n = math.sqrt(sum(c * c for c in v)) or 1.0
    return tuple(c / n for c in v)


# --- Running gear and roof equipment shared by the vehicles ---

def wheelset(gauge=1.52, radius=0.625, uv_wheel=FULL, uv_axle=FULL):
    """A wheelset centred on its axle (along x), wheel treads on the rails."""
    m = Mesh()
    half = gauge / 2 + 0.07
    m.cylinder((-half - 0.07, 0, 0), "x", radius, 0.14, uv_wheel, segments=20)
    m.cylinder((half - 0.07, 0, 0), "x", radius, 0.14, uv_wheel, segments=20)
    m.cylinder((-half, 0, 0), "x", 0.09, 2 * half, uv_axle, segments=10, caps=False)
    return m


def bogie(axles, spacing, gauge=1.52, wheel_radius=0.625, uv_frame=FULL, uv_wheel=FULL, uv_axle=FULL,
          uv_spring=FULL):
    """A bogie centred at the origin, axles across x at rail level 0: side
    frames, a bolster, springs and the wheelsets."""
    m = Mesh()
    span = spacing * (axles - 1) / 2
    frame_half = gauge / 2 + 0.22
    for side in (-1, 1):
        x = side * frame_half
        m.box(x - 0.09, -span - wheel_radius - 0.35, wheel_radius - 0.05, x + 0.09, span + wheel_radius + 0.35,
              wheel_radius + 0.3, uv_frame)
        for k in range(axles):
            y = -span + k * spacing
            m.box(x - 0.12, y - 0.22, wheel_radius + 0.28, x + 0.12, y + 0.22, wheel_radius + 0.45, uv_spring)
    m.box(-frame_half, -0.35, wheel_radius + 0.05, frame_half, 0.35, wheel_radius + 0.3, uv_frame)
    for k in range(axles):
        m.add(wheelset(gauge, wheel_radius, uv_wheel, uv_axle), translate(0, -span + k * spacing, wheel_radius))
    return m


def insulator(base, height, uv=FULL, radius=0.05):
    """A post insulator: a stack of sheds on a thin core."""
    m = Mesh()
    x, y, z = base
    m.cylinder((x, y, z), "z", radius * 0.5, height, uv, segments=8, caps=False)
    sheds = max(2, int(height / 0.06))
    for k in range(sheds):
        m.cylinder((x, y, z + height * (k + 0.5) / sheds), "z", radius, 0.012, uv, segments=10)
    return m


def pantograph_base(width=1.2, length=1.3, uv_frame=FULL, uv_insulator=FULL):
    """The base frame of a roof pantograph on four insulators, its top at
    z 0 (the pantograph drawing stands on it)."""
    m = Mesh()
    for sx in (-1, 1):
        for sy in (-1, 1):
            m.add(insulator((sx * width / 2, sy * length / 2, -0.3), 0.25, uv_insulator))
    m.box(-width / 2 - 0.05, -length / 2 - 0.05, -0.05, width / 2 + 0.05, length / 2 + 0.05, 0.0, uv_frame,
          skip=("-z",))
    return m
