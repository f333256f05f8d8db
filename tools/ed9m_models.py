"""The ED9m's 14 models and four textures, in "data\\ed9m\\<LocNum>\\" for
the number the shipped data offers, and in the same folder the brake valves
and the EPK that the shared cab drawing loads for every vehicle.

The ED9m is built from the ED4m's parts (tools/ed4m_models.py): the same
cars with its own name on them, the same cab shell without the windscreen
seals (it has no window model), and the ED4m's second desk with the gauge
block on its console, the timetable holder and a voltmeter for the 25 kV
line (vehicles/emu/dials_table.h: 118 - 5.8 degrees a kV), without the
switches, buttons and lamp models the ED4m loads after its fourteenth.
"""

import chs4_models
import ed4m_models
from ed4m_models import Unit

NUMBER = "001"
# Vigilance button 2 on the face of a block left of the handles, as
# vehicles/ed9m/unit.cpp places it: x, y, z, heading and tilt.
LAYOUT = dict(ed4m_models.LAYOUTS["B"], dials=ed4m_models.SECOND_DESK_25KV_DIALS,
              rb2_block=(0.05, 10.22, 2.66, 115.0, -90.0))
ED9M = Unit("ed9m", "ED9m", "ЭД9М", {"B": LAYOUT}, False)


def generate(out_dir, batch):
    ed4m_models.cars(out_dir, batch, NUMBER, ED9M)
    ed4m_models.cab_shell(out_dir, batch, NUMBER, ED9M, windows=False)
    uv = ed4m_models.desk(out_dir, batch, NUMBER, "B", ED9M)
    ed4m_models.desk_items(out_dir, NUMBER, "B", uv, ED9M)
    ed4m_models.headlight_beam(out_dir, NUMBER, ED9M)
    chs4_models.speedometer_and_valves(out_dir, batch, ed4m_models.folder(NUMBER, ED9M))
