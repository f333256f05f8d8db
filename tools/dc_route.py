"""The direct-current twin of the sample route: data/routes/sample_dc/.

The sample route is electrified at 25 kV AC; the vehicles for 3 kV DC need
a line of their own. The twin is the sample route file for file, with the
electrification field of both track files turned from AC (25 or 1) to DC
(3); sections without a contact line stay without. It is made again with
the other generated assets, so it follows every change of the sample route.
Drive it with RoutePath=sample_dc in Settings.ini.
"""

import os
import re
import shutil

NAME = "sample_dc"
ELECTRIFICATION_FIELD = 9  # 0-based field of a track line
AC_CODES = ("25", "1")
DC_CODE = "3"


def dc_track_line(line):
    """One line of a track file with its AC electrification made DC."""
    fields = re.split(r"([,;])", line)  # keeps the separators
    index = 2 * ELECTRIFICATION_FIELD
    if index < len(fields) and fields[index].strip() in AC_CODES:
        fields[index] = DC_CODE
    return "".join(fields)


def generate(out_dir, batch):
    del batch  # no pictures of its own
    source = os.path.join(out_dir, "routes", "sample")
    target = os.path.join(out_dir, "routes", NAME)
    if not os.path.isdir(source):
        print("dc_route: no sample route in %s, no twin made" % out_dir)
        return
    if os.path.isdir(target):
        shutil.rmtree(target)
    shutil.copytree(source, target)
    for track in ("route1.trk", "route2.trk"):
        path = os.path.join(target, track)
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        with open(path, "wb") as f:
            f.write(b"\r\n".join(dc_track_line(line.decode("cp1251")).encode("cp1251") for line in lines))
