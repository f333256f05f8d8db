// The world objects by place, for the world pass: a grid of square cells laid
// over the objects, each cell listing the slots of the objects in it. A pass
// asks which objects may lie within a reach of the eye and works out the
// distance of those only; every other object is surely farther away.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

struct ObjectPlace {
    int32_t Slot = 0;
    double X = 0.0, Y = 0.0;
};

struct ObjectGrid {
    double Left = 0.0, Bottom = 0.0;  // m, the outer corner of the first cell
    double Cell = 0.0;                // m, the side of a cell
    int32_t Columns = 0, Rows = 0;
    // The places of cell c are Places[CellStart[c]] up to Places[CellStart[c + 1]].
    std::vector<int32_t> CellStart;
    std::vector<ObjectPlace> Places;
    // Objects without a finite place, asked for by every question.
    std::vector<ObjectPlace> Unplaced;
};

// The grid of these places with cells of about the given side (m; larger on
// a very wide route); within a cell the slots keep their order.
void BuildObjectGrid(ObjectGrid& grid, const std::vector<ObjectPlace>& places, double cellSide);

// Calls look(place) for every object of the cells that come within the reach
// of (x, y), with a metre to spare so that rounding never leaves one out, and
// for every unplaced object. An object not looked at lies farther than the
// reach.
template <typename Look>
void ForObjectsWithin(const ObjectGrid& grid, double x, double y, double reach, Look look) {
    for (const ObjectPlace& place : grid.Unplaced) look(place);
    if (grid.Columns == 0 || !std::isfinite(x) || !std::isfinite(y)) return;
    const double spare = reach + 1.0;
    auto range = [&](double centre, double origin, int32_t cells, int32_t& first, int32_t& last) {
        const double low = std::floor((centre - spare - origin) / grid.Cell);
        const double high = std::floor((centre + spare - origin) / grid.Cell);
        if (high < 0.0 || low > cells - 1) return false;
        first = low < 0.0 ? 0 : static_cast<int32_t>(low);
        last = high > cells - 1 ? cells - 1 : static_cast<int32_t>(high);
        return true;
    };
    int32_t firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    if (!range(x, grid.Left, grid.Columns, firstColumn, lastColumn) ||
        !range(y, grid.Bottom, grid.Rows, firstRow, lastRow))
        return;
    // How far a point lies outside the span from low to low + side.
    auto outside = [&](double point, double low) {
        return point < low ? low - point : point > low + grid.Cell ? point - (low + grid.Cell) : 0.0;
    };
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const double dy = outside(y, grid.Bottom + row * grid.Cell);
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const double dx = outside(x, grid.Left + column * grid.Cell);
            if (dx * dx + dy * dy > spare * spare) continue;
            const int32_t cell = row * grid.Columns + column;
            for (int32_t k = grid.CellStart[cell]; k < grid.CellStart[cell + 1]; ++k) look(grid.Places[k]);
        }
    }
}
