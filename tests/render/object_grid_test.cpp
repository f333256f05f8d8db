#include "render/object_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

std::vector<ObjectPlace> ScatteredPlaces(double width, double height, int count, uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> x(-width / 2, width / 2), y(-height / 2, height / 2);
    std::vector<ObjectPlace> places;
    for (int slot = 1; slot <= count; ++slot) places.push_back({slot, x(generator), y(generator)});
    return places;
}

std::set<int32_t> Looked(const ObjectGrid& grid, double x, double y, double reach) {
    std::set<int32_t> slots;
    ForObjectsWithin(grid, x, y, reach,
                     [&](const ObjectPlace& place) { EXPECT_TRUE(slots.insert(place.Slot).second); });
    return slots;
}

// Whatever the spread of the places and the size of the cells, no object
// within the reach is left out, and the places handed back are the objects'
// own.
TEST(ObjectGridTest, NoObjectWithinTheReachIsLeftOut) {
    struct Row {
        const char* Name;
        double Width, Height, Cell, Reach;
        int Count;
    };
    const Row rows[] = {
        {"a line of scenery", 20000.0, 300.0, 250.0, 1100.0, 3000},
        {"a wide square", 40000.0, 40000.0, 250.0, 1100.0, 4000},
        {"the mirror's short reach", 5000.0, 5000.0, 250.0, 601.0, 2000},
        {"landmarks in large cells", 30000.0, 8000.0, 500.0, 2000.0, 500},
        {"a route wider than the cells allow", 3e6, 1000.0, 250.0, 1100.0, 2000},
        {"everything in one cell", 100.0, 100.0, 250.0, 1100.0, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::vector<ObjectPlace> places = ScatteredPlaces(row.Width, row.Height, row.Count, 7);
        ObjectGrid grid;
        BuildObjectGrid(grid, places, row.Cell);
        std::mt19937 generator(11);
        std::uniform_real_distribution<double> x(-row.Width * 0.6, row.Width * 0.6),
            y(-row.Height * 0.6, row.Height * 0.6);
        for (int eye = 0; eye < 40; ++eye) {
            // Eyes on objects (at distance 0 and the reach), and anywhere.
            const ObjectPlace& near = places[static_cast<std::size_t>(eye * 37 % row.Count)];
            const double ex = eye % 2 == 0 ? near.X + row.Reach * (eye % 4 == 0 ? 0.0 : 1.0) : x(generator);
            const double ey = eye % 2 == 0 ? near.Y : y(generator);
            const std::set<int32_t> looked = Looked(grid, ex, ey, row.Reach);
            for (const ObjectPlace& place : places) {
                const bool within = std::hypot(place.X - ex, place.Y - ey) < row.Reach + 0.5;
                EXPECT_TRUE(!within || looked.count(place.Slot)) << "slot " << place.Slot << " eye " << eye;
            }
        }
        std::map<int32_t, ObjectPlace> bySlot;
        for (const ObjectPlace& place : places) bySlot[place.Slot] = place;
        ForObjectsWithin(grid, 0.0, 0.0, std::max(row.Width, row.Height), [&](const ObjectPlace& place) {
            EXPECT_EQ(place.X, bySlot[place.Slot].X);
            EXPECT_EQ(place.Y, bySlot[place.Slot].Y);
        });
    }
}

// The grid spares only what lies in the cells along the edge of the reach:
// far from the eye nothing is looked at.
TEST(ObjectGridTest, FarObjectsAreNotLookedAt) {
    const std::vector<ObjectPlace> places = ScatteredPlaces(50000.0, 50000.0, 5000, 3);
    ObjectGrid grid;
    BuildObjectGrid(grid, places, 250.0);
    const std::set<int32_t> looked = Looked(grid, 1000.0, -2000.0, 1100.0);
    // At most the reach, the metre spared and a cell's diagonal away.
    const double farthest = 1100.0 + 1.0 + 250.0 * std::sqrt(2.0);
    for (const ObjectPlace& place : places) {
        const double d = std::hypot(place.X - 1000.0, place.Y + 2000.0);
        EXPECT_TRUE(!looked.count(place.Slot) || d <= farthest) << "slot " << place.Slot << " at " << d;
    }
}

// Objects without a usable place (not finite, or beyond any route) are
// handed to every question, so the caller decides about them by their own
// distance; an eye without a finite place sees only those.
TEST(ObjectGridTest, ObjectsWithoutAPlaceAreAlwaysLookedAt) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::vector<ObjectPlace> places = {
        {1, 0.0, 0.0}, {2, nan, 5.0}, {3, 5.0, inf}, {4, 1e300, 0.0}, {5, 9000.0, 0.0}};
    ObjectGrid grid;
    BuildObjectGrid(grid, places, 250.0);
    EXPECT_EQ(Looked(grid, 0.0, 0.0, 1100.0), (std::set<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(Looked(grid, 9000.0, 0.0, 1100.0), (std::set<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(Looked(grid, nan, 0.0, 1100.0), (std::set<int32_t>{2, 3, 4}));
    ObjectGrid empty;
    BuildObjectGrid(empty, {}, 250.0);
    EXPECT_TRUE(Looked(empty, 0.0, 0.0, 1100.0).empty());
}

// Within a cell the objects keep the order they were given in.
TEST(ObjectGridTest, ACellKeepsTheOrderOfItsObjects) {
    std::vector<ObjectPlace> places;
    for (int slot = 1; slot <= 200; ++slot)
        places.push_back({slot, (slot * 7919) % 200 * 1.0, (slot * 104729) % 200 * 1.0});
    ObjectGrid grid;
    BuildObjectGrid(grid, places, 1000.0);
    std::vector<int32_t> order;
    ForObjectsWithin(grid, 100.0, 100.0, 10.0, [&](const ObjectPlace& place) { order.push_back(place.Slot); });
    ASSERT_EQ(order.size(), 200u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

}  // namespace
