"""Pictures for the asset scripts.

A Canvas collects drawing commands; Batch.flush() hands all pictures of a
generator to the painter program (tools/painter) in one run, which draws them
with anti-aliased lines and DejaVu Sans text and writes 24-bit BMP files
(TGA for names ending ".tga").

Coordinates are pixels with the origin at the top left, y down; colours are
(r, g, b) tuples. Text is a Python str (Cyrillic welcome).
"""

import os
import subprocess
import tempfile


def _c(colour):
    r, g, b = colour
    return "%d %d %d" % (r, g, b)


def _n(value):
    return str(int(round(value)))


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.width = int(width)
        self.height = int(height)
        self.commands = ["canvas %d %d %s" % (self.width, self.height, _c(background))]

    def fill(self, x, y, w, h, colour):
        self.commands.append("fill %s %s %s %s %s" % (_n(x), _n(y), _n(w), _n(h), _c(colour)))

    def rect(self, x, y, w, h, colour, thickness=1):
        self.commands.append("rect %s %s %s %s %d %s" % (_n(x), _n(y), _n(w), _n(h), thickness, _c(colour)))

    def line(self, x1, y1, x2, y2, colour, thickness=1):
        self.commands.append("line %s %s %s %s %d %s" % (_n(x1), _n(y1), _n(x2), _n(y2), thickness, _c(colour)))

    def disc(self, cx, cy, radius, colour):
        self.commands.append("disc %s %s %s %s" % (_n(cx), _n(cy), _n(radius), _c(colour)))

    def circle(self, cx, cy, radius, colour, thickness=1):
        self.commands.append("circle %s %s %s %d %s" % (_n(cx), _n(cy), _n(radius), thickness, _c(colour)))

    def text(self, x, y, size, text, colour=(0, 0, 0), align="l", bold=False):
        """Draws one line of text; y is the top of the text box."""
        text = str(text).replace("\n", " ").replace("\r", " ")
        self.commands.append("%s %s %s %d %s %s %s" % ("bold" if bold else "text", _n(x), _n(y), int(size),
                                                        _c(colour), align, text))


class Batch:
    """The pictures one generator writes; flush() paints them all."""

    def __init__(self, painter):
        self.painter = painter
        self.lines = []

    def save(self, canvas, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        self.lines.extend(canvas.commands)
        self.lines.append("save " + path)

    def flush(self):
        if not self.lines:
            return
        with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as listing:
            listing.write("\n".join(self.lines) + "\n")
            name = listing.name
        try:
            subprocess.run([self.painter, name], check=True)
        finally:
            os.unlink(name)
        self.lines = []
