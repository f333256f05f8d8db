"""Dial faces drawn from the rows the cab drawing turns its needles by
(vehicles/<unit>/dials_table.h), so a face and its needle cannot disagree.

A needle model points up (+z) from its pivot and faces the driver (-y). The
drawing turns it by Zero - PerUnit x value about the dial's y axis in a frame
that is the cab frame turned by a heading about z and tilted about x; the
engine turns by minus each angle, so a positive needle angle leans to the
driver's left and the values rise clockwise as he sees the face. A face is
built in the same frame, upright, a few millimetres behind the pivot.
"""

import os

from assetkit import panel
from assetkit.cxx_tables import read_table
from assetkit.mesh import compose, rotate_x, rotate_z, translate

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def dial_rows(unit):
    """The rows of the unit's table DialRows in vehicles/<unit>/dials_table.h."""
    return read_table(os.path.join(ROOT, "vehicles", unit, "dials_table.h"), "DialRows")


def frame(x, y, z, tilt, heading=0.0):
    """Places a part modelled about the origin (its face towards -y, up +z)
    where the drawing puts a needle: turned by heading about z and tilted by
    tilt about x as the engine turns them, then moved to the pivot."""
    return compose(rotate_x(-tilt), rotate_z(-heading), translate(x, y, z))


def scale(zero, per_unit, first, last, steps, shown=1.0):
    """The face's first and last mark angles (degrees clockwise from the
    top, as panel.dial takes them) and the marks' texts: each value stands
    where the needle points at it, written as the value times shown."""
    values = [first + (last - first) * k / steps for k in range(steps + 1)]
    return -(zero - per_unit * first), -(zero - per_unit * last), ["%g" % round(v * shown, 6) for v in values]


def painter(zero, per_unit, first, last, steps, label, paper=(245, 243, 230), ground=(40, 46, 44), ticks=5,
            shown=1.0):
    """A drawing function for an atlas region: the round face with its
    marks and label, on the ground colour outside the circle."""
    a, b, marks = scale(zero, per_unit, first, last, steps, shown)

    def draw(c, x, y, w, h):
        c.fill(x, y, w, h, ground)
        panel.dial(c, x + w / 2, y + h / 2, min(w, h) * 0.47, a, b, marks, colour=paper, ticks=ticks)
        c.text(x + w / 2, y + h * 0.64, max(10, int(h * 0.1)), label, panel.INK, "c", True)
    return draw
