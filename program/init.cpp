/*
 * Builds the whole simulation once at engine start, before any tick can run. OnEngineInit holds
 * StateMutex while BuildSimulation runs, then starts the panel and the simulation thread, so no
 * tick can see a half-built state. BuildSimulation first applies the scenario or saved-game
 * header. It then derives the train make-up and the vehicle's asset folder and safety fitting from
 * the type code, and fills the shared model and texture slots from SharedModelFiles and
 * SharedTextureFiles in list order. After that it loads the track, scenery and signals, places the
 * train, and loads the scenario or the station table. Many steps read globals that earlier steps
 * set, so reordering them changes which values they see.
 */
#include "program/init.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <unordered_map>

#include "circuits/circuit_model.h"
#include "circuits/schematic_view.h"
#include "dynamics/brake_neighbours.h"
#include "dynamics/cab_controls.h"
#include "dynamics/car_placement.h"
#include "dynamics/klub.h"
#include "dynamics/safety.h"
#include "dynamics/train_brakes.h"
#include "links/network.h"
#include "links/panel.h"
#include "platform/cp1251.h"
#include "platform/random.h"
#include "platform/rounding.h"
#include "program/input.h"
#include "program/program.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "render/mirror.h"
#include "render/widgets.h"
#include "render/wiper.h"
#include "route/route_objects.h"
#include "route/saved_game.h"
#include "route/scenario.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"
#include "state/vehicle_roles.h"

namespace {

// Each row holds a type code, an asset folder ending in a backslash so the LocNum text can be
// appended, a section length in metres and a section mass in tonnes. FindVehicleDimensions scans
// the rows in order and returns the first whose code matches.
constexpr VehicleDimensions Vehicles[] = {
    {523, "chs4\\", 20.0f, 123},    {524, "chs4kvr\\", 20.0f, 130}, {621, "chs4t\\", 20.0f, 130},
    {812, "chs8\\", 16.4f, 86},     {822, "chs7\\", 17.1f, 86},     {882, "vl82\\", 16.2f, 90},
    {880, "vl80t\\", 16.2f, 95},    {2070, "tep70\\", 21.6f, 135},  {1462, "m62\\", 17.4f, 116},
    {21014, "2te10u\\", 17.0f, 136}, {3154, "ed4m\\", 22.0f, 60},   {3159, "ed9m\\", 22.0f, 60},
    {23152, "2es5k\\", 17.2f, 96},  {343, "chs2k\\", 18.9f, 120},  {31714, "ep1m\\", 22.4f, 132},
};

// Transparent colours of the shared textures (0x00BBGGRR).
constexpr int32_t NoKey = -1;
constexpr int32_t BlackKey = 0;
// In 0x00BBGGRR the low byte is red, so 0xFF keys pure red and 0xFF0000 keys pure blue.
constexpr int32_t RedKey = 0xFF;
constexpr int32_t BlueKey = 0xFF0000;

// Ids above this do not fit the circuit element id table.
constexpr int32_t MaxCircuitElementId = 9900000;

// Compares against the global LocomotiveType rather than a parameter, so its answer depends on
// when it is called; the scenario header applied in ApplyStartSettings can change the code first.
bool TypeIs(std::initializer_list<int32_t> codes) {
    return std::find(codes.begin(), codes.end(), static_cast<int32_t>(LocomotiveType)) != codes.end();
}

// Both bounds are inclusive. With {{1,110},{135,164}}, the values 110 and 135 match but 120 does
// not.
bool InRanges(int32_t n, std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
    for (const auto& [low, high] : ranges)
        if (n >= low && n <= high) return true;
    return false;
}

std::string Setting(const char* key) { return GetSetting(key).ValueText; }

// "Data\" + the vehicle's asset folder.
std::string AssetFolder() { return "Data\\" + LocoAssetFolder; }

std::string RouteFolder() { return "routes\\" + RoutePath; }

// The snow variant is taken only when Winter is exactly 1 and that file can be read. Otherwise the
// plain name is returned whether it exists or not. For "day" the two candidates are
// sky_day_snow.bmp and sky_day.bmp in the route's textures folder.
std::string SkyTexture(const char* part) {
    std::string snow = RouteFolder() + "\\textures\\sky_" + part + "_snow.bmp";
    if (GetSetting("Winter").ValueInt == 1 && FileIsReadable(snow)) return snow;
    return RouteFolder() + "\\textures\\sky_" + part + ".bmp";
}

void AddOptionsMenu() {
    AddOptionsMenuItem(LangText[121], 0);
    AddOptionsMenuItem(LangText[123], 0);
    AddOptionsMenuItem(LangText[124], 0);
    AddOptionsMenuItem(LangText[125], 1);
    AddOptionsMenuItem("CULL FACE", 1);
    AddOptionsMenuItem(LangText[126], 1);
    AddOptionsMenuItem(LangText[47], 1);
    AddOptionsMenuItem(LangText[128], 2);
}

// OverlayPictureCount is read after the keypad picture is added, so the buttons are bound to the
// index the count holds at that point.
void AddKlubKeypad() {
    AddOverlayTexture(static_cast<int16_t>((ScreenHeight / 4) * 3), 1, KlubKeypadPicture);
    uint8_t picture = OverlayPictureCount;
    int button = 0;
    for (const KlubButtonPlace& place : KlubKeypadButtons) {
        AddOverlayButton(picture, place.X, place.Y, place.Width, place.Height);
        // In professional mode a random shunting mode is drawn once, when the second button is
        // added. If the keypad has fewer than two buttons, no mode is drawn.
        if (++button == 2 && Professional) KlubShuntingMode = static_cast<uint8_t>(Random(5));
    }
    if (!Professional) {
        KlubTrackNumber = 1;
        KlubTrackFlag = 1;
    }
}

// Clamps StartMeter, used here as an element number, into 1..TrackElementCount. With no elements
// the outer max still gives 1. For example, StartMeter 5000 on a track of 3200 elements gives
// 3200.
int32_t ClampedStartElement() {
    return std::max(1, std::min(StartMeter, TrackElementCount));
}

void ChooseAlsnFrequency() {
    // Measured where the train will start: the start position is set only
    // later, and element 0 is no track.
    int32_t element = ClampedStartElement();
    // The frequency is 50 only when the start element exists on track 1 and its electrification
    // code is below 10; in every other case it is 25.
    AlsnFrequency = IsTrackElement(1, element) && TrackArrays[1][element].Electrification < 10 ? 50 : 25;
    // In professional mode a draw equal to 3 overrides either value with 75.
    if (Professional && Random(5) == 3) AlsnFrequency = 75;
}

// The console is created with MainFont, so this must run after BuildSimulation has loaded the
// font.
void RegisterConsole() {
    qb::CreateConsole(MainFont, 0.6f, 0);
    qb::RegisterCommandProcedure("quit", qb::QuitEngine);
    // The upper limit given for elem equals MaxCircuitElementId.
    qb::RegisterCommandValue("elem", &console::elem, QbInt32, 9900000, 0);
    qb::RegisterCommandValue("speed", &console::speed, QbInt16, 2000, -2000);
    qb::RegisterCommandValue("hour", &console::hour, QbInt16, 24, 1);
    qb::RegisterCommandValue("goto", &console::goto_, QbInt32, 10000, 0);
    qb::RegisterCommandValue("d", &console::d, QbUInt8, 1, 0);
    qb::RegisterCommandValue("lighting", &console::lighting, QbUInt8, 1, 0);
    qb::RegisterCommandValue("reduktor", &console::reduktor, QbUInt8, 100, 0);
    qb::RegisterCommandValue("x", &console::x, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("y", &console::y, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("z", &console::z, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("a", &console::a, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("b", &console::b, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("c", &console::c, QbInt32, 100000, -100000);
    qb::RegisterCommandValue("track", &console::ShowTrackDebug, QbUInt8, 1, 0);
    qb::RegisterCommandValue("weight", &weight, QbInt32, 20000, 0);
    qb::RegisterCommandValue("btrack", &console::btrack, QbInt16, 20000, 0);
    qb::RegisterCommandValue("bshift", &console::bshift, QbInt16, 2000, -2000);
}

// Wagons are numbered from 1, and the first "conditioned" wagons get the other model. Counting the
// SharedModelFiles and SharedTextureFiles lists from 1, slots 36 and 38 hold plac_wagon and its
// night texture, and slots 37 and 39 hold cup_wagon and its night texture. Freight leaves 37–39
// empty, which is why a freight train gets no conditioned wagons. For example, 10 wagons with
// WagonsWithCondition 3 give wagons 1–3 the cup model and wagons 4–10 the plac model.
void DressWagons() {
    int32_t conditioned = Freight == 1 ? 0 : std::clamp(WagonsWithCondition, 0, WagonsAmount);
    for (int32_t i = 1; i <= WagonsAmount; ++i) {
        bool withCondition = i <= conditioned;
        Wagons[i].Model = ResModels[withCondition ? 37 : 36];
        Wagons[i].Texture = ResTextures[withCondition ? 37 : 36];
        Wagons[i].NightTexture = ResTextures[withCondition ? 39 : 38];
    }
}

// Two slots with one id, or an id beyond the id table, are shown by the
// debug text; nothing else happens.
void CheckCircuitIds() {
    // The first pass counts each id and the second reports. When several ids are duplicated or
    // oversized, only the last one met in slot order is kept.
    std::unordered_map<int32_t, int32_t> uses;
    for (int32_t i = 1; i <= SchematicElementCount; ++i) ++uses[CircuitElements[i].Id];
    for (int32_t i = 1; i <= SchematicElementCount; ++i) {
        int32_t id = CircuitElements[i].Id;
        if (uses[id] > 1) DuplicateElementId = id;
        if (id > MaxCircuitElementId) OversizedElementId = id;
    }
}

void ChargeBatteries() {
    // A capacity of 100 starts charged to 97 in professional mode and 99.7 otherwise.
    double share = Professional ? 0.97 : 0.997;
    for (int32_t i = 1; i <= SectionCount; ++i)
        LocoSections[i].BatteryCharge = static_cast<float>(LocoSections[i].BatteryCapacity * share);
}

// True only in single player, when the scenery value exceeds 3 and the name is not a saved game's.
// ApplyStartSettings and LoadScenarioOrStations both use it, so the same name is routed the same
// way in both.
bool ScenarioStart() { return scenery > 3 && !MultiPlayer && !IsSavedGameName(SceneryName); }

// A scenario or a saved game changes settings the train is built from (type
// code, wagons, brake rating, start element, clock), so its header is applied
// before anything is built from them.
void ApplyStartSettings() {
    if (ScenarioStart()) {
        ApplyScenarioSettings(SceneryName);
    } else if (IsSavedGameName(SceneryName)) {
        PrepareSavedGame();
    }
}

// A scenario or a saved game that cannot be loaded leaves free driving with
// the station table. Stops, restrictions and scenario troubles lie on the
// track: without one, a refused track is reported alone.
void LoadScenarioOrStations() {
    if (TrackElementCount < 1) return;
    bool loaded = false;
    if (ScenarioStart()) {
        loaded = LoadScenario(SceneryName);
    } else if (IsSavedGameName(SceneryName)) {
        loaded = LoadSavedGame();
    }
    if (!loaded) LoadStationTable(RouteFolder() + "\\start_kilometers.dat");
    // The info window opens in mode 1 for any such start, even when loading failed and the station
    // table was used instead.
    if (scenery > 3 && !MultiPlayer) InfoWindowMode = 1;
}

// A positive Shunting setting moves the locomotive, uncoupled and reversed, to that element,
// capped at the last element. The target must lie ahead in the running direction. On Route 1 with
// StartMeter 100 a target of 150 is used; on Route 2 the same target is ignored, because it must
// be below 100.
void StartShunting() {
    int32_t target = GetSetting("Shunting").ValueInt;
    bool ahead = Route == 2 ? target < StartMeter : target > StartMeter;
    if (target <= 0 || !ahead) return;
    WagonsCoupled = 0;
    LocoReversed = 1;
    PlaceHeadSectionAt(std::min(target, TrackElementCount));
}

void OpenRearEndCock() {
    // The cock is set only when there are wagons, they are coupled and a cock id exists; a switch
    // that cannot be found is skipped.
    if (WagonsAmount <= 0 || WagonsCoupled != 1 || RearEndCockId <= 0) return;
    if (CabSwitch* cock = FindCabSwitch(RearEndCockId)) cock->State = 1;
}

// A type code that names no vehicle runs with no vehicle procedures at all;
// the missing-file list tells the user who mistyped it why the train has no
// cab. The code is named as the settings wrote it, a word included.
void ReportUnknownVehicleType() {
    if (FindVehicleRoleRow(LocomotiveType) || FindVehicleUnit(LocomotiveType)) return;
    SettingRecord setting = GetSetting("LocomotiveType");
    // The settings text is quoted only while its numeric value still equals the active code. A
    // code replaced by a scenario header is therefore reported as the number actually in use.
    bool fromSettings = static_cast<int16_t>(setting.ValueInt) == LocomotiveType && !setting.ValueText.empty();
    std::string code = fromSettings ? setting.ValueText : std::to_string(LocomotiveType);
    AddMissingFile("Неизвестный тип локомотива, поезд без кабины: LocomotiveType="_cp + code);
}

void BuildSimulation() {
    VersionLabel = std::string(ProgramVersion) + "  ";
    std::string language = Setting("Lang");
    // Only the first character of the language setting is appended. An empty setting leaves the
    // version followed by two spaces.
    if (!language.empty()) VersionLabel += language[0];
    if (GetSetting("TextureCompr").ValueInt == 1) qb::TextureCompression(1);
    AddOptionsMenu();
    ViewDistance = 800;
    console::lighting = 1;
    AnimationFrameFactor = 100.0f;

    ApplyStartSettings();
    // Runs after the header and before the asset folder, the fitting and the file lists, all of
    // which read the type code, wagon count and Freight settled here.
    SetTrainMakeUp();
    const VehicleDimensions* vehicle = FindVehicleDimensions(LocomotiveType);
    // The folder and the LocNum text are cut to 60 characters together. An unknown type code gives
    // just the number, so AssetFolder becomes "Data\" followed by it.
    LocoAssetFolder = ((vehicle ? vehicle->Folder : "") + Setting("LocNum")).substr(0, 60);
    // The fitting must be set before the file lists are built, because they choose the safety
    // display files from KlubFitted and Klub2Fitted.
    KlubFitting fitting = KlubFittingFor(LocomotiveType, GetSetting("LocNum").ValueInt);
    KlubFitted = fitting.Klub;
    Klub2Fitted = fitting.Klub2;

    MainFont = qb::LoadFontFromFile("data\\font.wpz");
    Font3D = qb::CreateFont3D("Arial");
    // Every name, empty or not, takes the next slot, which keeps fixed slot indices such as 36–39
    // used by DressWagons.
    for (const std::string& file : SharedModelFiles()) AddResModel(file);
    for (const TextureSlotFile& slot : SharedTextureFiles()) AddResTexture(slot.File, slot.TransparentColour);
    if (KlubFitted) AddKlubKeypad();

    RegisterTroubles();
    LoadTrafficObjectRefs();
    // The scenery and the signals stand along the track: a refused track is
    // reported by its own message, not once more by every signal line.
    const bool trackLoaded = LoadTrack(RouteFolder());
    // A current element past the end is pulled back to one before the last, but never below 1.
    if (CurrentTrackElement > TrackElementCount) CurrentTrackElement = std::max(1, TrackElementCount - 1);
    if (trackLoaded) LoadRouteObjects(RouteFolder());
    // Runs only after the track is loaded, because it reads the start element's electrification.
    ChooseAlsnFrequency();
    RegisterConsole();
    DressWagons();
    // The slack limit grows by 0.05 per vehicle: 10 wagons plus the locomotive give 0.55.
    CouplerSlackMax = 0.05f * (WagonsAmount + 1);
    CouplerSlack = 0.0f;
    CurrentTrackElement = 1;
    if (trackLoaded) LoadSignals(RouteFolder());

    InitSound();
    LoadSoundSlot("data\\sound\\coupling.wav", 0, false);
    LoadSoundSlot("data\\sound\\svistok.wav", 17, true);
    FogTargetDistance = 4500;
    FogDistance = 4500;
    if (WagonsAmount != 0) BuildWagonGroups();

    AddCircuitElement(100, 100, 0, 1, 0, 0, 0, 0);
    AddCircuitElement(999, 999, 0, 1, 0, 0, 0, 0);
    ReportUnknownVehicleType();
    VehicleLoadResources();
    OpenSheetsAtTheirStrokes();
    CheckCircuitIds();

    // Route 2 runs towards lower element numbers (direction -1); any other value runs upward. This
    // must be set before PlaceHeadSectionAt, whose 10 m backward move uses it.
    RouteDirection = Route == 2 ? -1 : 1;
    PlaceHeadSectionAt(ClampedStartElement());
    // Cars are placed with 0 here and again with 1 after the scenario or station table has loaded.
    PlaceTrainCars(0);
    if (!MultiPlayer) ResetTraffic();
    ChargeBatteries();
    JumperCount = 0;
    if (IsWriteStrip) CreateTripRecording();
    CabEyeLateralShift = 0;
    CameraYaw = 0;
    CameraPitch = 0;
    // Any nonzero Mirrors setting creates a 196×196 render target and draws it once immediately.
    if (GetSetting("Mirrors").ValueInt != 0) {
        MirrorTexture = qb::CreateTextureToRenderIn(196, 196);
        RenderMirrorTexture();
    }
    LoadScenarioOrStations();
    PlaceTrainCars(1);
    StartShunting();
    if (!WeakComputer) MakeRainDrops();
    // In simplified mode the locomotive starts ready to run and the rear cock is opened.
    if (!Professional) {
        SetLocoReadyState();
        OpenRearEndCock();
    }
}

}  // namespace

// A linear scan of the 15 rows. The pointer refers into the static table, so it stays valid for
// the whole run; nullptr means the code is unknown.
const VehicleDimensions* FindVehicleDimensions(int32_t typeCode) {
    for (const VehicleDimensions& vehicle : Vehicles)
        if (vehicle.TypeCode == typeCode) return &vehicle;
    return nullptr;
}

// Both flags start at 0, so any code not listed gets no display. Code 23152 always gets exactly
// one flag: the second set for numbers 57–71 and the first otherwise. For example, 822 with number
// 150 falls in 135–164 and is fitted, while 2070 with number 100 lies between 97 and 118 and is
// not.
KlubFitting KlubFittingFor(int32_t typeCode, int32_t n) {
    KlubFitting fitting;
    switch (typeCode) {
        case 621: fitting.Klub = n != 161; break;
        case 524: fitting.Klub = n == 7; break;
        case 812: fitting.Klub = n >= 33 && n <= 72; break;
        case 880: fitting.Klub = n == 1155; break;
        case 3154:
        case 3159:
        case 343:
        case 31714: fitting.Klub = 1; break;
        case 822: fitting.Klub = InRanges(n, {{1, 110}, {135, 164}, {191, 210}, {221, 286}, {317, 321}}); break;
        case 2070: fitting.Klub = InRanges(n, {{34, 53}, {83, 97}, {118, 140}, {175, 576}}); break;
        case 23152:
            if (n >= 57 && n <= 71)
                fitting.Klub2 = 1;
            else
                fitting.Klub = 1;
            break;
        default: break;
    }
    return fitting;
}

void SetTrainMakeUp() {
    // The wagon count is capped (with a message) and floored at 0 before the mass is derived from
    // it.
    if (WagonsAmount > MaxWagons) {
        AddMissingFile("Too many wagons: only the first " + std::to_string(MaxWagons) + " are coupled");
        WagonsAmount = MaxWagons;
    }
    if (WagonsAmount < 0) WagonsAmount = 0;
    Freight = static_cast<uint8_t>(GetSetting("Freight").ValueInt & 0xFF);
    // A passenger train weighs 60 per wagon. A freight train takes FreightWeight and spreads it
    // over the wagons with rounding: 3000 over 40 wagons gives 75. With no wagons the mass is 60,
    // and the result is clamped to 1..32767 to fit int16.
    weight = Freight == 1 ? GetSetting("FreightWeight").ValueInt : WagonsAmount * 60;
    int32_t mass = WagonsAmount > 0 ? RoundInt(static_cast<double>(weight) / WagonsAmount) : 60;
    WagonMass = static_cast<int16_t>(std::clamp(mass, 1, static_cast<int32_t>(std::numeric_limits<int16_t>::max())));
    WagonLength = Freight == 1 ? 14.0f : 25.0f;
    const VehicleDimensions* vehicle = FindVehicleDimensions(LocomotiveType);
    SectionLength = vehicle ? vehicle->SectionLength : 0.0f;
    SectionMass = vehicle ? vehicle->SectionMass : 0;
    // A multiple unit has at least one motor car and three cars.
    if (LocomotiveType == 3154 || LocomotiveType == 3159) {
        if (WagonsWithCondition <= 0) WagonsWithCondition = 1;
        if (WagonsAmount < 3) WagonsAmount = 3;
    }
}

// Every entry, conditional or not, contributes exactly one name, possibly empty, so the list
// always has 47 entries and the positions never shift.
std::vector<std::string> SharedModelFiles() {
    const bool k = KlubFitted, k2 = Klub2Fitted;
    const std::string f = AssetFolder();
    const bool klubV2 = k && TypeIs({23152, 3154, 3159, 31714});
    const bool freight = Freight == 1;
    const std::string wags = Setting("WagsName");
    std::vector<std::string> files = {
        RouteFolder() + "\\models\\sky.vkx",
        k ? "Data\\loc\\klub_bil_v.vkx" : k2 ? "" : f + "\\_skor.vkx",
        k ? "Data\\loc\\klub_bil_v_pss.vkx" : k2 ? "" : "Data\\loc\\strelka_skor.vkx",
        "Data\\loc\\strelka_skor_time.vkx",
        "Data\\loc\\pisec1.vkx",
        "Data\\loc\\pisec2.vkx",
        "Data\\loc\\skor_privod1.vkx",
        "Data\\loc\\skor_privod2.vkx",
    };
    // Six lamp entries follow: the klub_ls files when Klub is fitted, empty names for the second
    // set, and the ls files otherwise. For example, "_kzh" with Klub fitted gives
    // Data\loc\klub_ls_kzh.vkx.
    for (const char* lamp : {"", "_b", "_k", "_kzh", "_zh", "_z"})
        files.push_back(k ? std::string("Data\\loc\\klub_ls") + lamp + ".vkx"
                          : k2 ? "" : std::string("Data\\loc\\ls") + lamp + ".vkx");
    // Codes 23152 and 31714 take the 013 pod and handle models; all other codes take the 254 ones.
    bool valve013 = TypeIs({23152, 31714});
    files.insert(files.end(), {
        "Data\\loc\\raz_kran.vkx",
        f + (valve013 ? "\\_013pod.vkx" : "\\_254pod.vkx"),
        f + (valve013 ? "\\_013ruk.vkx" : "\\_254ruk.vkx"),
        f + "\\_395pod.vkx",
        f + "\\_epk.vkx",
        "Data\\loc\\tp_podstavka.vkx",
        "Data\\loc\\tp_ski.vkx",
        "Data\\loc\\tp_lever1bot.vkx",
        "Data\\loc\\tp_lever1top.vkx",
        "Data\\loc\\tp_lever2bot.vkx",
        "Data\\loc\\tp_lever2top.vkx",
        TypeIs({1462, 21014, 3154, 3159}) ? "Data\\loc\\kolpara_tepl.vkx" : "Data\\loc\\kolpara_el.vkx",
        "Data\\loc\\kolodka.vkx",
        "Data\\loc\\l13u_podstavka.vkx",
        "Data\\loc\\l13u_ski.vkx",
        "Data\\loc\\l13u_lever1bot.vkx",
        "Data\\loc\\l13u_lever1top.vkx",
        "Data\\loc\\l13u_lever2bot.vkx",
        "Data\\loc\\l13u_lever2top.vkx",
        f + "\\_395ruk.vkx",
        "Data\\loc\\rb.vkx",
        freight ? "Data\\freight_wags\\" + wags + "\\wag.vkx" : "Data\\pass_wags\\" + wags + "\\plac_wagon.vkx",
        freight ? "" : "Data\\pass_wags\\" + wags + "\\cup_wagon.vkx",
        TypeIs({880, 882, 2070, 21014}) ? f + "\\_367.vkx" : "",
        "Data\\global\\siglight\\siglight.vkx",
        "Data\\global\\dvornik.vkx",
        "Data\\global\\drop_on_glass.vkx",
        "Data\\global\\car0.vkx",
        "Data\\loc\\mirror.vkx",
        "Data\\loc\\mirror_korp.vkx",
        klubV2 ? "data\\loc\\klub_bil_v2.vkx" : "",
        FileIsReadable(f + "\\_kon.vkx") ? f + "\\_kon.vkx" : "",
        "Data\\global\\flashing.vkx",
    });
    return files;
}

// Follows the same fixed-length rule, always 57 entries. The transparent key is set per slot:
// black on kran.jpg, red on the two jumper buttons, and blue on the fan, gauge and kolodka
// pictures.
std::vector<TextureSlotFile> SharedTextureFiles() {
    const bool k = KlubFitted, k2 = Klub2Fitted;
    const std::string f = AssetFolder();
    const bool freight = Freight == 1;
    const bool winter = GetSetting("Winter").ValueInt == 1;
    const std::string wags = (freight ? "Data\\freight_wags\\" : "Data\\pass_wags\\") + Setting("WagsName");
    const std::string lights = "data\\global\\siglight\\";
    // Returns the file only for the listed codes and an empty name otherwise, so the slot is still
    // kept.
    auto ifType = [](std::initializer_list<int32_t> codes, const std::string& file) {
        return TypeIs(codes) ? file : std::string();
    };
    std::vector<TextureSlotFile> files = {
        {SkyTexture("night"), NoKey},
        {"data\\loc\\kran.jpg", BlackKey},
        {"Data\\loc\\azv1a.bmp", NoKey},
        {"Data\\loc\\azv1b.bmp", NoKey},
        {"Data\\loc\\add_jumper.bmp", RedKey},
        {"Data\\loc\\del_jumper.bmp", RedKey},
        {"Data\\loc\\smoke.bmp", NoKey},
        {"Data\\loc\\dark.tga", NoKey},
        {"Data\\loc\\ventil0.bmp", BlueKey},
        {"Data\\loc\\ventil1.bmp", BlueKey},
        {"Data\\loc\\manometr.bmp", BlueKey},
        {"Data\\loc\\manometr_str.bmp", BlueKey},
        {"Data\\loc\\ognegas.bmp", NoKey},
        {"Data\\loc\\kolodka.bmp", BlueKey},
        {"Data\\loc\\azv2a.bmp", NoKey},
        {"Data\\loc\\azv2b.bmp", NoKey},
        {"Data\\loc\\azv2c.bmp", NoKey},
        {"Data\\loc\\fire1.tga", NoKey},
        {"Data\\loc\\fire2.tga", NoKey},
        {"Data\\loc\\fire3.tga", NoKey},
        {winter ? "Data\\snow.tga" : "Data\\rain.tga", NoKey},
        {"", NoKey},
        {"Data\\loc\\azv3a.bmp", NoKey},
        {"Data\\loc\\azv3b.bmp", NoKey},
        {k || k2 ? "" : f + "\\_skor.bmp", NoKey},
        {"Data\\loc\\klub_bil.bmp", NoKey},
        {"Data\\loc\\ls.bmp", NoKey},
        {f + "\\_254_395.bmp", NoKey},
        {f + "\\_epk.bmp", NoKey},
        {"Data\\loc\\2sls1.bmp", NoKey},
        {TypeIs({2070, 1462, 21014, 3154, 3159}) ? "Data\\loc\\kolpara_tepl.bmp" : "Data\\loc\\kolpara_el.bmp",
         NoKey},
        {SkyTexture("sunrise"), NoKey},
        {SkyTexture("day"), NoKey},
        {SkyTexture("sunset"), NoKey},
        {"Data\\loc\\rb.bmp", NoKey},
        {freight ? wags + "\\wag.tga" : wags + "\\plac_wagon.bmp", NoKey},
        {freight ? "" : wags + "\\cup_wagon.bmp", NoKey},
        {freight ? "" : wags + "\\plac_wagon_night.bmp", NoKey},
        {freight ? "" : wags + "\\cup_wagon_night.bmp", NoKey},
        {"Data\\loc\\ventil2.bmp", BlueKey},
        {ifType({880, 882, 2070, 21014}, f + "\\_367.bmp"), NoKey},
        {lights + "redlight.bmp", NoKey},
        {lights + "yellowlight.bmp", NoKey},
        {lights + "greenlight.bmp", NoKey},
        {lights + "whitelight.bmp", NoKey},
        {lights + "bluelight.bmp", NoKey},
        {"data\\global\\drop_on_glass.tga", NoKey},
        {ifType({23152, 31714}, f + "\\_013.bmp"), NoKey},
        {"data\\global\\car0.tga", NoKey},
        {"data\\paper.bmp", NoKey},
        {"data\\global\\loc_light.tga", NoKey},
        {lights + "flare.tga", NoKey},
        {k ? ifType({23152, 3154, 3159, 31714}, "data\\loc\\klub_bil2.bmp") : "", NoKey},
        {lights + "flare2.tga", NoKey},
        {FileIsReadable(f + "\\_kon.bmp") ? f + "\\_kon.bmp" : "", NoKey},
        {"data\\change_cab.bmp", NoKey},
        {ifType({2070, 1462, 21014}, "Data\\global\\smoke.tga"), NoKey},
    };
    return files;
}

// CurrentTrackElement is set even when there are no sections. If the element is not on the driven
// track, the head keeps its previous position and is still moved back 10 m from there. The cab
// heading and draw position are copied from the head after the move.
void PlaceHeadSectionAt(int32_t element) {
    CurrentTrackElement = element;
    if (SectionCount < 1) return;
    LocoSection& head = LocoSections[1];
    int32_t track = DrivenTrack();
    if (IsTrackElement(track, element)) {
        const TrackElement& start = TrackArrays[track][element];
        head.PosX = start.X1;
        head.PosY = start.Y1;
        head.PosZ = start.Z1;
    }
    // The locomotive starts 10 m behind the element's start.
    MoveAlongTrack(head.PosX, head.PosY, head.PosZ, track, CurrentTrackElement, head.SectionPitch,
                   head.SectionHeading, -10.0 * RouteDirection);
    CabHeading = head.SectionHeading;
    head.DrawX = head.PosX;
    head.DrawY = head.PosY;
}

void MakeRainDrops() {
    for (int k = 1; k <= RainDropCount; ++k) {
        int32_t x = Random(1000);
        int32_t y = Random(750);
        // A drop too close to an earlier one is drawn again; the new place is
        // not tested against the drops already passed.
        for (int j = 1; j < k; ++j) {
            if (std::abs(static_cast<int32_t>(RainDrops[j].X) - x) < 6 &&
                std::abs(static_cast<int32_t>(RainDrops[j].Y) - y) < 6) {
                x = Random(1000);
                y = Random(750);
            }
        }
        RainDrop& drop = RainDrops[k];
        drop.X = static_cast<float>(x);
        drop.Y = static_cast<float>(y);
        drop.Size = static_cast<float>(Random(3) + 2);
        // Distance and angle are measured from the pivot at (500, 0). For example, a drop at (800,
        // 400) is 500 away at acos(0.6), about 53.1 degrees.
        double distance = std::hypot(x - 500.0, static_cast<double>(y));
        drop.Distance = static_cast<float>(distance);
        // A drop right on the pivot has no direction; it counts as angle 0.
        drop.Angle = distance > 0 ? static_cast<float>(std::acos((x - 500.0) / distance) * 180.0 / std::numbers::pi)
                                  : 0.0f;
        // Every drop starts fully transparent.
        drop.Alpha = 0;
    }
}

void OnEngineInit() {
    // The lock is held until the function returns, so in multiplayer the simulation thread's first
    // step also waits for NetConnect.
    std::lock_guard lock(StateMutex);
    BuildSimulation();
    StartPanel();
    // Last: from here on the steps run beside the ticks (each waits for the
    // state mutex, so none runs before the initialisation has ended).
    StartSimulationThread();
    if (MultiPlayer) NetConnect();
}
