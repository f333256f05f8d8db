#include "render/object_grid.h"

#include <algorithm>

namespace {

// Cells per side at most; a route wider than this many cells gets larger ones.
constexpr double MaxCellsPerSide = 2048.0;
// No route reaches this far from its origin (m); an object beyond it, or
// without a finite place, is asked for by every question instead.
constexpr double FarthestPlace = 1e12;

bool Placed(const ObjectPlace& place) {
    return std::fabs(place.X) <= FarthestPlace && std::fabs(place.Y) <= FarthestPlace;
}

int32_t CellOf(double value, double origin, double side, int32_t cells) {
    const double cell = std::floor((value - origin) / side);
    return static_cast<int32_t>(std::clamp(cell, 0.0, static_cast<double>(cells - 1)));
}

}  // namespace

void BuildObjectGrid(ObjectGrid& grid, const std::vector<ObjectPlace>& places, double cellSide) {
    grid = ObjectGrid{};
    double left = 0.0, right = 0.0, bottom = 0.0, top = 0.0;
    bool any = false;
    for (const ObjectPlace& place : places) {
        if (!Placed(place)) {
            grid.Unplaced.push_back(place);
            continue;
        }
        left = any ? std::min(left, place.X) : place.X;
        right = any ? std::max(right, place.X) : place.X;
        bottom = any ? std::min(bottom, place.Y) : place.Y;
        top = any ? std::max(top, place.Y) : place.Y;
        any = true;
    }
    if (!any) return;
    const double extent = std::max(right - left, top - bottom);
    grid.Cell = std::max(cellSide, extent / MaxCellsPerSide);
    grid.Left = left;
    grid.Bottom = bottom;
    grid.Columns =
        std::min(static_cast<int32_t>((right - left) / grid.Cell) + 1, static_cast<int32_t>(MaxCellsPerSide));
    grid.Rows = std::min(static_cast<int32_t>((top - bottom) / grid.Cell) + 1, static_cast<int32_t>(MaxCellsPerSide));

    // A counting sort by cell, stable, so each cell keeps the places' order.
    std::vector<int32_t> cellOf(places.size(), -1);
    grid.CellStart.assign(static_cast<std::size_t>(grid.Columns) * grid.Rows + 1, 0);
    for (std::size_t k = 0; k < places.size(); ++k) {
        const ObjectPlace& place = places[k];
        if (!Placed(place)) continue;
        cellOf[k] = CellOf(place.Y, bottom, grid.Cell, grid.Rows) * grid.Columns +
                    CellOf(place.X, left, grid.Cell, grid.Columns);
        ++grid.CellStart[static_cast<std::size_t>(cellOf[k]) + 1];
    }
    for (std::size_t c = 1; c < grid.CellStart.size(); ++c) grid.CellStart[c] += grid.CellStart[c - 1];
    grid.Places.resize(static_cast<std::size_t>(grid.CellStart.back()));
    std::vector<int32_t> next(grid.CellStart.begin(), grid.CellStart.end() - 1);
    for (std::size_t k = 0; k < places.size(); ++k)
        if (cellOf[k] >= 0)
            grid.Places[static_cast<std::size_t>(next[static_cast<std::size_t>(cellOf[k])]++)] = places[k];
}
