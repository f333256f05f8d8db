"""A texture laid out in cells for the models: flat colour swatches and
drawn regions, each with the uv rectangle a mesh primitive takes.

    atlas = Atlas(512, 512)
    green = atlas.swatch((40, 110, 70))          # a flat colour
    side = atlas.region(0, 64, 512, 128, draw)   # draw(canvas, x, y, w, h)
    mesh.box(..., uv=green)
    batch.save(atlas.canvas(), path)

Swatches fill 16-pixel cells along the top rows; regions are placed by the
caller below them. A uv rectangle keeps a pixel clear of its cell's edge so
neighbouring cells do not bleed into it when the picture is filtered.
"""

from assetkit.paint import Canvas

SWATCH = 16


class Atlas:
    def __init__(self, width, height, background=(128, 128, 128), swatch_rows=2):
        self.width = width
        self.height = height
        self.background = background
        self.swatch_rows = swatch_rows
        self._swatches = []
        self._regions = []

    @property
    def top(self):
        """The first pixel row free for regions."""
        return SWATCH * self.swatch_rows

    def _uv(self, x, y, w, h, inset):
        return ((x + inset) / self.width, 1.0 - (y + h - inset) / self.height,
                (x + w - inset) / self.width, 1.0 - (y + inset) / self.height)

    def swatch(self, colour):
        for k, known in enumerate(self._swatches):
            if known == tuple(colour):
                return self._swatch_uv(k)
        per_row = self.width // SWATCH
        if len(self._swatches) >= per_row * self.swatch_rows:
            raise ValueError("the atlas has no room for another swatch")
        self._swatches.append(tuple(colour))
        return self._swatch_uv(len(self._swatches) - 1)

    def _swatch_uv(self, k):
        per_row = self.width // SWATCH
        x, y = (k % per_row) * SWATCH, (k // per_row) * SWATCH
        return self._uv(x, y, SWATCH, SWATCH, 4)

    def region(self, x, y, w, h, draw=None):
        self._regions.append((x, y, w, h, draw))
        return self._uv(x, y, w, h, 1)

    def canvas(self):
        c = Canvas(self.width, self.height, self.background)
        per_row = self.width // SWATCH
        for k, colour in enumerate(self._swatches):
            c.fill((k % per_row) * SWATCH, (k // per_row) * SWATCH, SWATCH, SWATCH, colour)
        for x, y, w, h, draw in self._regions:
            if draw:
                draw(c, x, y, w, h)
        return c
