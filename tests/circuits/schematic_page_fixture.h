// Two schematic pages over one sheet picture with four owners on page 1,
// shared by the circuits' page-state tests and the drawing's page tests.
#pragma once

#include <cstdint>

#include "circuits/schematic_view.h"
#include "platform/cp1251.h"
#include "state/resources.h"
#include "tests/circuits/circuit_test_support.h"

// Owners on page 1: 10 supplied, 11 a load carrying current, 12 shorted to
// the return, 13 without marks.
class SchematicPageFixture : public circuit_test::CircuitTest {
protected:
    void SetUp() override {
        CircuitTest::SetUp();
        Fake.TextureSizes["sheet1.bmp"] = {800, 600};
        AddSchematicSheet("sheet1.bmp", "Силовая цепь"_cp);
        AddSchematicSheet("sheet1.bmp", "");
        SchematicSheets[1].X = 50;
        SchematicSheets[1].Y = 30;
        circuit_test::AddElements({{10, 10, 0, 1}, {11, 11, 5, 1}, {12, 12, 0, 0}, {13, 13, 0, 1}});
        SetMarks(10, 1, 0);
        SetMarks(11, 1, 1);
        SetMarks(12, 1, 2);
        SchematicPage = 1;
        Fake.MouseX = -100;
        Fake.MouseY = -100;
    }
    static void SetMarks(int32_t id, uint8_t supply, uint8_t ret) {
        circuit_test::Element(id).SupplyMark = supply;
        circuit_test::Element(id).ReturnMark = ret;
    }
};
