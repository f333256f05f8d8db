/*
 * Draws each near route object by the rules of its class: its model and frame (or nothing past its
 * kind's range), the texts and plates on it, the clock, and signal lamps. BeginObjectRules must
 * run once a pass before the first object, because TrackPieceFrame reads the junction list it
 * fills from the driven track ahead. The "an_p" angles are shared by every rotor group and move at
 * each draw, so all groups turn together. Text is written with face culling switched off around it
 * and restored to CullFaceMode afterwards.
 */
#include "render/object_rules.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dynamics/brake_neighbours.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/shared_slots.h"
#include "render/signal_drawing.h"
#include "route/signals.h"
#include "route/track.h"
#include "route/trouble_entry.h"
#include "route/troubles.h"
#include "state/input_state.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr uint32_t AllBits = 0xFFFFFFFFu;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;

// Troubles whose state is an animation frame or a lamp.
constexpr int TroublePonab = 15;
constexpr int TroubleBentMast = 55;
constexpr int TroubleBarrier = 71;

// Past these the kinds of objects are not drawn at all (m).
constexpr double TrackPieceRange = 700.0;
constexpr double GreeneryRange = 400.0;
constexpr double GreeneryFadeStart = 300.0;
constexpr double WireRange = 250.0;
constexpr double TrackSideRange = 500.0;
constexpr double LodDistance = 300.0;

// A track piece near a smoothed junction ahead shows its junction frame.
constexpr int BranchLookAhead = 7;
constexpr double BranchNearness = 50.0;

// No "an_p" group holds more copies than this, whatever its label says.
constexpr int32_t MaxRotorCopies = 100;

// Touches culling only when it is enabled, so the pair leaves a disabled state alone.
void CullingOff() {
    if (CullFaceEnabled == 1) qb::CullFace(0);
}

void CullingBack() {
    if (CullFaceEnabled == 1) qb::CullFace(CullFaceMode);
}

void WriteUnculled(int32_t font, const std::string& text) {
    CullingOff();
    qb::Write3D(font, text.c_str());
    CullingBack();
}

// The smoothed junctions of the driven track just ahead of the train, found
// once a pass: the track pieces near one of them show their junction frame.
struct JunctionAhead {
    float X = 0.0f, Y = 0.0f;
};
std::vector<JunctionAhead> JunctionsAhead;

// Walks BranchLookAhead + 1 elements from CurrentTrackElement, backwards on track 2. For example,
// element 100 on track 2 gives elements 100 down to 93. Indices outside 1..TrackElementCount and
// non-elements are skipped, and each "b" marker adds its first point.
void FindJunctionsAhead() {
    JunctionsAhead.clear();
    int32_t track = DrivenTrack();
    int32_t step = track == 2 ? -1 : 1;
    for (int32_t k = 0; k <= BranchLookAhead; ++k) {
        int32_t element = CurrentTrackElement + step * k;
        if (element < 1 || element > TrackElementCount || !IsTrackElement(track, element)) continue;
        const TrackElement& e = TrackArrays[track][element];
        if (e.Marker == "b") JunctionsAhead.push_back({e.X1, e.Y1});
    }
}

// Frame 2 while a smoothed junction of the driven track lies just ahead of
// the train and near the piece.
int32_t TrackPieceFrame(const WorldObject& object) {
    // Nearness is tested per axis, a 100 m square rather than a circle. A junction 40 m off in
    // both x and y still counts, although it is about 57 m away.
    for (const JunctionAhead& junction : JunctionsAhead)
        if (std::fabs(junction.X - object.X) < BranchNearness && std::fabs(junction.Y - object.Y) < BranchNearness)
            return 2;
    return 0;
}

void DrawDefaultModel(const WorldObject& object, double d) {
    // LodModel 0 means there is no distant model, so the full one is drawn at any range.
    bool far = d > LodDistance && object.LodModel != 0;
    qb::DrawModel(far ? object.LodModel : object.Model, 1, object.Smooth);
}

// Leaves sway in the wind while the train is slow enough to see it.
void DrawGreenery(const WorldObject& object) {
    // The phase comes from X + Y, so neighbouring plants do not sway in step. At or above 10 km/h
    // the model is drawn unrotated.
    if (TrainSpeedAbsKmh < 10.0)
        qb::RotateY(static_cast<float>(0.2 * std::cos(2.0 * GameClockSeconds + object.Y + object.X)));
    qb::DrawModel(object.Model, 0, 1);
}

void DrawRotorGroup(const WorldObject& object, double d) {
    // The alert distance is the horn range rounded to hundreds, plus 10, plus the speed. For
    // example, HornRange 540 gives RoundInt(5.4) = 5, so 500 + 10 + 60 at 60 km/h = 570 m. Past it
    // the group spins with the clock and its step angle is steered towards 53.
    double alert = RoundInt(HornRange / 100.0) * 100.0 + 10.0 + TrainSpeedAbsKmh;
    if (d > alert) {
        Approach(AnpTurnAngle, 2.0 * GameClockSeconds, 2.0);
        Approach(AnpStepAngle, 53.0, 1.0);
    } else {
        // Alerted by the horn or the approaching train: they stop on the
        // nearest twenty degrees.
        Approach(AnpTurnAngle, std::nearbyint(AnpTurnAngle / 20.0) * 20.0, 1.0);
        Approach(AnpStepAngle, std::nearbyint(AnpStepAngle / 20.0) * 20.0, 1.0);
    }
    // A label of "3" draws the model and three turned copies, four in all. A negative or
    // non-numeric label draws only the first model.
    int32_t copies = std::clamp(LabelNumber(object.Label), 0, MaxRotorCopies);
    qb::BeginObj3D();
    qb::RotateY(static_cast<float>(AnpTurnAngle));
    qb::DrawModel(object.Model, 0, 1);
    for (int32_t k = 1; k <= copies; ++k) {
        qb::RotateY(static_cast<float>(AnpStepAngle));
        qb::DrawModel(object.Model, 0, 1);
    }
    qb::EndObj3D();
}

// The number on a post, on both faces: the post's own and the next one.
void DrawPostFaces(const WorldObject& object, float x, float y, float z) {
    // The next number is computed in 64 bits, so a label at INT32_MAX cannot overflow. For
    // example, "12" gives "12" and "13", and "A" reads as 0 and gives "A" and "1".
    const std::string faces[2] = {object.Label, std::to_string(static_cast<int64_t>(LabelNumber(object.Label)) + 1)};
    for (int face = 0; face < 2; ++face) {
        float side = face == 0 ? -1.0f : 1.0f;
        qb::BeginObj3D();
        qb::Color3D(Black, 255, 0, 0.0f);
        qb::SetTexture(0);
        qb::Position3D(side * x, side * y, z);
        qb::RotateX(-90.0f);
        // Face 1 stands mirrored at (x, y) and turned 180 degrees, so each number reads from its
        // own side.
        if (face == 1) qb::RotateY(180.0f);
        qb::Scale3D(0.45f);
        WriteUnculled(Font3D, faces[face]);
        qb::EndObj3D();
    }
}

void DrawBluePlate(const WorldObject& object) {
    qb::BeginObj3D();
    qb::Color3D(White, 255, 0, 0.0f);
    qb::Position3D(-0.9f, -0.1f, 2.1f);
    qb::RotateX(-90.0f);
    qb::Scale3D(0.5f);
    qb::SetTexture(object.Texture);
    qb::Write3D(Font3D, object.Label.c_str());
    qb::EndObj3D();
}

void DrawObjectNumberPlates(const WorldObject& object) {
    // Each character gets its own plate. DrawNumberPlate moves the transform on to the next plate,
    // and the enclosing Begin/End drops that movement afterwards.
    if (object.Label.empty() || !BindSignalPlate()) return;
    bool sideBySide = object.Class.PlatesSideBySide;
    qb::BeginObj3D();
    if (sideBySide) {
        qb::Position3D(-0.1f, -0.03f, 0.25f);
    } else {
        qb::Position3D(-0.06f, 0.06f, 3.25f);
    }
    for (char character : object.Label) DrawNumberPlate(character, sideBySide, true);
    qb::EndObj3D();
}

// Colours are in 0x00BBGGRR order, so 'R' sets the low byte. An unknown letter reports known =
// false, and the caller then keeps whatever colour was set before.
uint32_t ClockColour(char first, bool& known) {
    known = true;
    switch (first) {
        case 'R': return 0x0000FF;
        case 'G': return 0x00FF00;
        case 'B': return 0xFF0000;
        case 'Y': return 0x00FFFF;
        case 'W': return 0xFFFFFF;
        default: known = false; return 0;
    }
}

// A lit route indicator of lamps ("|", "\", "/", "-"), or else its text.
void DrawRouteIndicatorObject(const WorldObject& object, double d) {
    const std::string& mark = object.Label;
    // Text is drawn only when no lamps were drawn and there is a label, and then only the label's
    // first character.
    if (!DrawRouteIndicatorLamps(mark, d) && !mark.empty()) {
        qb::Scale3D(0.75f);
        qb::Position3D(-0.35f, 0.0f, 5.3f);
        qb::RotateX(-90.0f);
        qb::SetTexture(0);
        qb::Color3D(0x88FFFF, 255, 0, 0.0f);
        WriteUnculled(Font3D, mark.substr(0, 1));
    }
}

// A white lamp while the train stands short of the shunting signal without
// its cars, blue otherwise.
void DrawShuntingLamp(double d, double whiteHeight, double blueHeight) {
    // White needs scenery below 4, the object within 62 m, and wagons present with none coupled.
    // The lamp is placed at 0.75 d rather than d.
    bool white = scenery < 4 && d < 62.0 && WagonsAmount > 0 && WagonsCoupled == 0;
    DrawSignalLamp(white ? LampWhite : LampBlue, 255, 0.0f, 1.0f, white ? whiteHeight : blueHeight, 0.75 * d);
}

}  // namespace

// strtol skips leading spaces and reads an optional sign and digits. For example, "12a" gives 12,
// while "abc" and "" give 0 because no digit was read. Values beyond the int32 range are clamped
// to its ends.
int32_t LabelNumber(const std::string& label) {
    const char* text = label.c_str();
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (end == text) return 0;
    return static_cast<int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

void BeginObjectRules() { FindJunctionsAhead(); }

// Any rule that is not listed draws nothing.
void DrawObjectModel(const WorldObject& object, double d) {
    switch (object.Class.Model) {
        case ModelRule::PonabBoard: qb::DrawModel(object.Model, TroubleState(TroublePonab), 0); return;
        case ModelRule::TrackPiece: {
            if (d > TrackPieceRange) return;
            int32_t frame = TrackPieceFrame(object);
            // console::x is added only to the full model's frame; the distant model gets the
            // junction frame alone.
            if (d > LodDistance && object.LodModel != 0)
                qb::DrawModel(object.LodModel, frame, object.Smooth);
            else
                qb::DrawModel(object.Model, frame + console::x, object.Smooth);
            return;
        }
        case ModelRule::SignalmanStop: qb::DrawModel(object.Model, ModelAnimationFrame, 0); return;
        case ModelRule::BentMast: qb::DrawModel(object.Model, TroubleState(TroubleBentMast), 0); return;
        case ModelRule::TrackWorker: qb::DrawModel(object.Model, WhistleOn || HornOn ? 1 : 0, 0); return;
        case ModelRule::LevelCrossing:
            qb::DrawModel(object.Model, 0, 1);
            // The road car is drawn only within 40 m along the crossing's x axis, offset in the
            // object's own frame.
            if (std::fabs(CrossingCarX) < 40.0) {
                qb::Position3D(static_cast<float>(CrossingCarX), 0.0f, 0.0f);
                qb::SetTexture(SharedTexture(RoadCarTextureSlot));
                qb::DrawModel(SharedModel(RoadCarModelSlot), 0, 1);
            }
            return;
        case ModelRule::FadingGreenery:
            if (d > GreeneryRange) return;
            // Between 300 and 400 m the alpha is RoundInt((400 - d) * 2.5). For example, 350 m
            // gives 125 and 300 m gives 250. These far plants are drawn without swaying.
            if (d > GreeneryFadeStart) {
                qb::Color3D(AllBits, RoundInt((GreeneryRange - d) * 2.5), 0, 0.0f);
                qb::DrawModel(object.Model, 0, 1);
                return;
            }
            DrawGreenery(object);
            return;
        case ModelRule::NearGreenery:
            if (d > GreeneryRange) return;
            DrawGreenery(object);
            return;
        case ModelRule::Greenery: DrawGreenery(object); return;
        case ModelRule::Wire:
            if (d <= WireRange) DrawDefaultModel(object, d);
            return;
        case ModelRule::TrackSide:
            if (d <= TrackSideRange) DrawDefaultModel(object, d);
            return;
        case ModelRule::Rotor: DrawRotorGroup(object, d); return;
        case ModelRule::Default: DrawDefaultModel(object, d); return;
    }
}

void DrawObjectDecorations(const WorldObject& object) {
    switch (object.Class.Decor) {
        case Decoration::BluePlate: DrawBluePlate(object); return;
        case Decoration::KilometrePost: DrawPostFaces(object, 0.4f, 0.2f, 1.55f); return;
        case Decoration::PicketPost: DrawPostFaces(object, 0.08f, 0.2f, 0.15f); return;
        case Decoration::NumberPlates: DrawObjectNumberPlates(object); return;
        case Decoration::None: return;
    }
}

// A label such as "R15s" reads as follows: 'R' sets the colour, "15" scales the text by 1.5, and
// 's' adds seconds. An empty label writes black at unit scale. The scale needs at least three
// characters, and seconds need a fourth that is 's'.
void DrawObjectClock(const WorldObject& object) {
    const std::string& label = object.Label;
    qb::RotateX(-90.0f);
    qb::SetTexture(0);
    if (label.empty()) {
        qb::Color3D(Black, 255, 0, 0.0f);
    } else {
        bool known = false;
        uint32_t colour = ClockColour(label[0], known);
        if (known) qb::Color3D(colour, 255, 0, 0.0f);
    }
    CullingOff();
    if (label.size() > 2) qb::Scale3D(static_cast<float>(LabelNumber(label.substr(1, 2)) / 10.0));
    std::string text = HourText + ":" + MinuteText;
    if (label.size() > 3 && label[3] == 's') text += ":" + SecondText;
    qb::Write3D(MainFont, text.c_str());
    CullingBack();
}

void DrawObjectLamps(const WorldObject& object, double d) {
    const ObjectClass& kind = object.Class;
    // The lamp of the signal ahead, when this object repeats it.
    int32_t code = !NextSignalRouteIndicator.empty() && NextSignalRouteIndicator == object.Label ? NextSignalLampCode : 1;
    code = std::min(code, 3);
    if (kind.RouteIndicator) {
        DrawRouteIndicatorObject(object, d);
    } else {
        switch (kind.Lamp) {
            case ObjectLamp::LineSignal: DrawSignalLamp(code, 255, 0.0f, 1.0f, 5.13, d); break;
            case ObjectLamp::StationSignal: DrawSignalLamp(code, 255, 0.0f, 1.0f, 6.4, d); break;
            case ObjectLamp::RepeaterSignal:
                // An empty label is found in any name, so such a repeater lights whenever the next
                // signal's code is above 1.
                if (NextSignalName.find(object.Label) != std::string::npos && NextSignalLampCode > 1)
                    DrawSignalLamp(LampGreen, 255, 0.0f, 1.0f, 5.47, d);
                break;
            case ObjectLamp::CabRepeaterSignal:
                if (AlsnTrackCode > 1) DrawSignalLamp(LampGreen, 255, 0.0f, 1.0f, 1.12, d);
                break;
            case ObjectLamp::BarrierSignal:
                if (TroubleState(TroubleBarrier) == 1) DrawSignalLamp(LampRed, 255, 0.0f, 1.0f, 5.47, d);
                break;
            case ObjectLamp::None: break;
        }
    }
    if (kind.ShuntingLampHigh) DrawShuntingLamp(d, 5.129, 4.78);
    if (kind.ShuntingLampLow) DrawShuntingLamp(d, 1.05, 0.8);
    if (kind.DwarfLamp) {
        // A diverging route, with code above 1, shows two yellow lamps at 0.8 and 1.294 m.
        // Otherwise one lamp in the signal's code is shown.
        bool diverging = NextSignalRouteIndicator == "ЧД"_cp || NextSignalRouteIndicator == "НД"_cp;
        if (diverging && code > 1) {
            DrawSignalLamp(LampYellow, 255, 0.0f, 1.0f, 0.8, d);
            DrawSignalLamp(LampYellow, 255, 0.0f, 1.0f, 1.294, d);
        } else {
            DrawSignalLamp(code, 255, 0.0f, 1.0f, 1.047, d);
        }
    }
}

bool BindSignalPlate() {
    // Texture and model are bound separately, each only while it is not yet bound.
    if (!SignalPlateObject.TextureBound) BindObjectResources(SignalPlateObject, BindTextures);
    if (!SignalPlateObject.ModelBound) BindObjectResources(SignalPlateObject, BindModel);
    return SignalPlateObject.Model != 0;
}

// The plate and its character are drawn at the current transform, and the character sits in a
// nested transform. The closing step is left on the caller's transform: 0.25 across or 0.35 down,
// so successive calls lay out a row or a column.
void DrawNumberPlate(char character, bool sideBySide, bool cullingOff) {
    qb::SetTexture(SignalPlateObject.Texture);
    qb::DrawModel(SignalPlateObject.Model, 0, 0);
    qb::BeginObj3D();
    qb::Position3D(0.0f, -0.07f, 0.0f);
    if (sideBySide) qb::Position3D(-0.05f, 0.0f, 0.0f);
    qb::RotateX(-90.0f);
    qb::Scale3D(0.3f);
    qb::Color3D(Black, 255, 0, 0.0f);
    qb::SetTexture(0);
    std::string text(1, character);
    if (cullingOff) {
        WriteUnculled(Font3D, text);
    } else {
        qb::Write3D(Font3D, text.c_str());
    }
    qb::EndObj3D();
    if (sideBySide) {
        qb::Position3D(0.25f, 0.0f, 0.0f);
    } else {
        qb::Position3D(0.0f, 0.0f, -0.35f);
    }
}

void ResetObjectRules() {
    AnpTurnAngle = 0.0;
    AnpStepAngle = 0.0;
    JunctionsAhead.clear();
}
