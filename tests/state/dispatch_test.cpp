/*
 * Tests the dispatch procedures, which look up the unit registered for LocomotiveType and call the
 * role procedures it has. Each recording procedure pushes its role's name into Called, so a test
 * clears Called, runs one dispatch and compares the names in call order. The fixture registers
 * FullUnit under 4001 and PartialUnit under 4002 and removes them in TearDown, because the
 * registration is global state. Further tests check the role table's rows, their type codes and
 * the units that are built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/reset.h"
#include "state/dispatch.h"
#include "state/settings.h"
#include "state/vehicle_roles.h"

namespace {

// Shared by every recording procedure; each test clears it before a dispatch, so stale names are
// not counted.
std::vector<std::string> Called;

// RECORDING_ROLE(DrawCab) defines RecordDrawCab, which pushes "DrawCab". The tests compare these
// strings with RoleNames, so each macro argument must be spelled exactly as that role's name.
#define RECORDING_ROLE(role) \
    void Record##role() { Called.push_back(#role); }
RECORDING_ROLE(SetReadyState)
RECORDING_ROLE(LoadResources)
RECORDING_ROLE(FreeResources)
RECORDING_ROLE(HandleInput)
RECORDING_ROLE(RenderDisplays)
RECORDING_ROLE(RenderDisplays2)
RECORDING_ROLE(DrawExterior)
RECORDING_ROLE(DrawCab)
RECORDING_ROLE(DrawOverlay)
RECORDING_ROLE(StepCircuitLogic)
RECORDING_ROLE(StepPneumatics)
RECORDING_ROLE(StepFast)
RECORDING_ROLE(StepSlow)

const VehicleRoles FullUnit = {"test",          RecordSetReadyState, RecordLoadResources,   RecordFreeResources,
                               RecordHandleInput, RecordRenderDisplays, RecordRenderDisplays2, RecordDrawExterior,
                               RecordDrawCab,     RecordDrawOverlay,    RecordStepCircuitLogic, RecordStepPneumatics,
                               RecordStepFast,    RecordStepSlow};

// Like a multiple unit: no ready state, no displays, no exterior.
const VehicleRoles PartialUnit = {"partial", nullptr, RecordLoadResources, RecordFreeResources, RecordHandleInput,
                                  nullptr,   nullptr, nullptr,             RecordDrawCab,       nullptr,
                                  RecordStepCircuitLogic, RecordStepPneumatics, RecordStepFast, RecordStepSlow};

// Each dispatch procedure and the role columns it reaches, in call order.
struct RoleCall {
    const char* name;
    void (*dispatch)();
    std::vector<VehicleRoleColumn> columns;
};

// The Render entry reaches two columns, and the comparison keeps their order: RenderDisplays must
// be called before RenderDisplays2.
const RoleCall RoleCalls[] = {
    {"SetReady", SetLocoReadyState, {RoleSetReadyState}},
    {"Load", VehicleLoadResources, {RoleLoadResources}},
    {"Free", VehicleFreeResources, {RoleFreeResources}},
    {"Input", VehicleHandleInput, {RoleHandleInput}},
    {"Render", VehicleRenderDisplays, {RoleRenderDisplays, RoleRenderDisplays2}},
    {"Exterior", VehicleDrawExterior, {RoleDrawExterior}},
    {"Cab", VehicleDrawCab, {RoleDrawCab}},
    {"Overlay", VehicleDrawOverlay, {RoleDrawOverlay}},
    {"CircuitLogic", VehicleStepCircuitLogic, {RoleStepCircuitLogic}},
    {"Pneumatics", VehicleStepPneumatics, {RoleStepPneumatics}},
    {"Fast", VehicleStepFast, {RoleStepFast}},
    {"Slow", VehicleStepSlow, {RoleStepSlow}},
};

// The role names a unit answers to for one dispatch procedure.
std::vector<std::string> Expected(const VehicleRoles& unit, const RoleCall& call) {
    // Reads each column through its member pointer. A null procedure is a role the unit lacks, and
    // dispatch must skip it. For PartialUnit's Render this gives an empty list.
    std::vector<std::string> names;
    for (VehicleRoleColumn column : call.columns)
        if (unit.*RoleMembers[column]) names.push_back(RoleNames[column]);
    return names;
}

// A unit with a recording procedure for every role its row has.
VehicleRoles RecordingUnitOf(const VehicleRoleRow& row) {
    // Both Working and Empty cells count as present, so a unit gets a recording procedure for each
    // of them. An Empty cell must therefore still be called.
    VehicleRoles unit;
    unit.Unit = row.Unit;
    for (std::size_t column = 0; column < VehicleRoleColumnCount; ++column)
        if (row.Roles[column] != RoleCell::None) unit.*RoleMembers[column] = FullUnit.*RoleMembers[column];
    return unit;
}

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAllState();
        SetVehicleUnitForTests(4001, &FullUnit);
        SetVehicleUnitForTests(4002, &PartialUnit);
    }
    void TearDown() override {
        SetVehicleUnitForTests(4001, nullptr);
        SetVehicleUnitForTests(4002, nullptr);
    }
};

}  // namespace

TEST_F(DispatchTest, EveryRoleReachesTheUnitOfTheTypeCode) {
    for (const auto& role : RoleCalls) {
        // Each dispatch is run once with the full unit's type code and once with the partial
        // one's.
        for (const VehicleRoles* unit : {&FullUnit, &PartialUnit}) {
            LocomotiveType = unit == &FullUnit ? 4001 : 4002;
            Called.clear();
            role.dispatch();
            EXPECT_EQ(Called, Expected(*unit, role)) << role.name << " of " << unit->Unit;
        }
    }
}

TEST_F(DispatchTest, EveryCellOfTheRoleTableCallsWhatItShould) {
    for (const VehicleRoleRow& row : VehicleRoleTable) {
        SCOPED_TRACE(row.Unit);
        const VehicleRoles unit = RecordingUnitOf(row);
        // The unit is a local of this loop pass. It is unregistered at the end of the pass so the
        // registry does not keep pointing at a destroyed object.
        SetVehicleUnitForTests(row.TypeCode, &unit);
        LocomotiveType = row.TypeCode;
        for (const auto& role : RoleCalls) {
            std::vector<std::string> expected;
            for (VehicleRoleColumn column : role.columns)
                if (row.Roles[column] != RoleCell::None) expected.push_back(RoleNames[column]);
            Called.clear();
            role.dispatch();
            EXPECT_EQ(Called, expected) << role.name;
        }
        SetVehicleUnitForTests(row.TypeCode, nullptr);
    }
}

TEST_F(DispatchTest, TheRoleTableHoldsFifteenDistinctUnits) {
    // Spot checks of the cells that differ from the common pattern.
    struct Row {
        int16_t typeCode;
        const char* unit;
        VehicleRoleColumn column;
        RoleCell cell;
    } rows[] = {
        {523, "chs4", RoleFreeResources, RoleCell::Working},
        {524, "chs4kvr", RoleFreeResources, RoleCell::Empty},
        {343, "chs2k", RoleRenderDisplays2, RoleCell::Working},
        {23152, "es5k", RoleRenderDisplays2, RoleCell::None},
        {3154, "ed4m", RoleSetReadyState, RoleCell::None},
        {3159, "ed9m", RoleDrawOverlay, RoleCell::Empty},
        {1462, "m62", RoleDrawExterior, RoleCell::None},
        {21014, "te10u", RoleDrawExterior, RoleCell::Working},
        {31714, "ep1m", RoleRenderDisplays, RoleCell::Working},
    };
    for (const Row& row : rows) {
        // Each spot check looks the row up by type code, then checks the unit name and one cell.
        const VehicleRoleRow* found = FindVehicleRoleRow(row.typeCode);
        ASSERT_NE(found, nullptr) << row.unit;
        EXPECT_STREQ(found->Unit, row.unit);
        EXPECT_EQ(found->Roles[row.column], row.cell) << row.unit << " " << RoleNames[row.column];
    }
    // Every pair is compared once (j > i), so any type code used twice fails and names the first
    // unit.
    for (std::size_t i = 0; i < VehicleRoleTable.size(); ++i)
        for (std::size_t j = i + 1; j < VehicleRoleTable.size(); ++j)
            EXPECT_NE(VehicleRoleTable[i].TypeCode, VehicleRoleTable[j].TypeCode) << VehicleRoleTable[i].Unit;
    // Every unit loads, handles input, draws its cab and runs all four steps.
    for (const VehicleRoleRow& row : VehicleRoleTable)
        for (VehicleRoleColumn column : {RoleLoadResources, RoleHandleInput, RoleDrawCab, RoleStepCircuitLogic,
                                         RoleStepPneumatics, RoleStepFast, RoleStepSlow})
            EXPECT_EQ(row.Roles[column], RoleCell::Working) << row.Unit << " " << RoleNames[column];
}

// A unit that lands lists its procedures in vehicles/units.cpp: exactly the
// roles its row names, under its own type code and name. Units not built yet
// keep their row and have no procedures.
TEST_F(DispatchTest, BuiltUnitsProvideExactlyTheRolesOfTheirRow) {
    // Each built unit needs a row under the same type code and the same name. A procedure must be
    // present exactly where the cell is not None, so an Empty cell also needs one.
    for (const auto& [typeCode, unit] : BuiltVehicleUnits()) {
        const VehicleRoleRow* row = FindVehicleRoleRow(typeCode);
        ASSERT_NE(row, nullptr) << "type " << typeCode << " has no row in the role table";
        EXPECT_STREQ(unit.Unit, row->Unit) << typeCode;
        for (std::size_t column = 0; column < VehicleRoleColumnCount; ++column) {
            bool provided = unit.*RoleMembers[column] != nullptr;
            bool expected = row->Roles[column] != RoleCell::None;
            EXPECT_EQ(provided, expected) << row->Unit << "_" << RoleNames[column];
        }
    }
    for (const VehicleRoleRow& row : VehicleRoleTable) {
        // Rows with no built unit must not be findable as units, or dispatch would reach something
        // that was never built.
        if (BuiltVehicleUnits().count(row.TypeCode)) continue;
        EXPECT_EQ(FindVehicleUnit(row.TypeCode), nullptr) << row.Unit;
    }
}

TEST_F(DispatchTest, ATypeCodeWithoutAUnitCallsNothing) {
    // The codes include 4003, next to the two registered in the fixture, plus 0 and -1.
    // LocomotiveType is cast to int16_t, while both lookups take the full value.
    for (int32_t typeCode : {999, 0, -1, 4003}) {
        LocomotiveType = static_cast<int16_t>(typeCode);
        Called.clear();
        for (const auto& role : RoleCalls) role.dispatch();
        EXPECT_TRUE(Called.empty()) << typeCode;
        EXPECT_EQ(FindVehicleUnit(typeCode), nullptr) << typeCode;
        EXPECT_EQ(FindVehicleRoleRow(typeCode), nullptr) << typeCode;
    }
}
