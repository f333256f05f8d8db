#include "render/klub_display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "dynamics/klub.h"
#include "dynamics/safety_alsn.h"
#include "dynamics/safety_epk.h"
#include "dynamics/safety_speed_control.h"
#include "platform/cp1251.h"
#include "platform/rounding.h"
#include "render/hud.h"
#include "render/vehicle_drawing.h"
#include "route/station_table.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/variables.h"

namespace {

constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

constexpr uint32_t Green = 0x33FF33;
constexpr uint32_t Red = 0x3333FF;
constexpr uint32_t Yellow = 0x33FFFF;
constexpr uint32_t Orange = 0x00BBFF;
constexpr uint32_t White = 0xFFFFFF;

constexpr int VigilanceLampModelSlot = 3;
// Lamp n (1 white .. 5 green) is model slot 9 + n.
constexpr int SignalLampModelBase = 9;
constexpr int KlubTextureSlot = 26;
constexpr uint32_t LampGlowColours[] = {0, 0xFFFFFF, 0x3333FF, 0x33AAFF, 0x33DDFF, 0x55FF33};
constexpr int32_t LampGlowAlpha = 254;
constexpr float LampGlowSize = 0.45f;

constexpr float DialDotScale = 0.035f;
// A "." written at the origin puts its mark this far in and down, in glyph
// units (the text hangs from its top-left corner); dots are moved back by it
// so the mark itself lies on the dial.
constexpr float DotMarkIn = 0.19f;
constexpr float DotMarkDown = 0.86f;
// The speed control starts warning this close to the permitted speed, km/h.
constexpr double BlinkMargin = 3.0;
// The target dot is shown only for a real lower speed ahead.
constexpr int16_t LowestShownTarget = 5;
// Stops nearer than this many track elements are named on the display.
constexpr int32_t StationElementRange = 50;
constexpr std::size_t StationNameLength = 8;
// The dial's dots end where the dial does; a wild speed draws no more.
constexpr double HighestDialSpeed = 400.0;

struct Point {
    float X = 0, Y = 0, Z = 0;
};

Point operator+(Point a, Point b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }

struct Dial {
    float Centre, Height, RadiusX, RadiusZ;
};

// Everything that differs between the two layouts; positions in metres in
// the device frame.
struct Layout {
    bool Second;
    double StartAngle;
    double (*Scale)(double);
    float DialY;
    Dial Outer, Inner;
    Point Speed, Permitted;
    Point MarkerBase;
    float LampX, LampY, GlowY;
    std::array<float, 6> LampZ;  // [0] unused
    float LampScale;
    Point Station;
    Point ShuntingLetter, TrainLetter;
    float LetterScale;
    Point Clock, RecordingOffset;
    Point InfoStart;
    std::array<Point, 6> InfoOffsets;  // moves before items 2..5; [0], [1] unused
    Point BrakingAccelerationOffset;   // before item 5 while braking (second layout)
    Point LineCoordinate;
    Point VigilanceLamp;
    Point Lines;
    float LinesScale;
};

const Layout FirstLayout = {
    false, 252.0, KlubDialScale, 0.001f,
    {-0.005f, 0.23f, 0.0549f, 0.045f}, {-0.005f, 0.23f, 0.0486f, 0.037f},
    {-0.011f, 0.001f, 0.237f}, {-0.011f, 0.001f, 0.213f},
    {-0.005f, 0.001f, 0.1885f},
    -0.0865f, 0.0f, 0.002f, {0, 0.182f, 0.194f, 0.209f, 0.223f, 0.236f}, 0.89f,
    {-0.026f, 0.001f, 0.301f},
    {0.068f, 0.001f, 0.323f}, {0.068f, -0.001f, 0.311f}, 0.012f,
    {0.021f, 0.001f, 0.301f}, {0.046f, 0.0f, -0.005f},
    {-0.092f, 0.001f, 0.1215f},
    {Point{}, Point{}, {0.025f, 0, 0}, {0.043f, 0, 0}, {0.02f, 0, 0}, {0.03f, 0, 0}},
    {0.03f, 0, 0},
    {-0.072f, 0.001f, 0.301f},
    {-0.016f, 0.0f, 0.0f},
    {-0.092f, 0.001f, 0.143f}, 0.011f,
};

const Layout SecondLayout = {
    true, 242.0, KlubDialScaleV2, 0.0f,
    {-0.014f, 0.145f, 0.046f, 0.043f}, {-0.014f, 0.145f, 0.039f, 0.037f},
    {-0.02f, 0.0f, 0.151f}, {-0.02f, 0.0f, 0.129f},
    {-0.014f, 0.0f, 0.105f},
    -0.0875f, -0.001f, -0.001f, {0, 0.094f, 0.107f, 0.120f, 0.133f, 0.146f}, 0.717f,
    {-0.027f, 0.0f, 0.208f},
    {-0.02f, 0.0f, 0.229f}, {-0.006f, 0.0f, 0.229f}, 0.011f,
    {0.022f, 0.0f, 0.208f}, {-0.017f, 0.0f, 0.021f},
    {0.06f, 0.0f, 0.178f},
    {Point{}, Point{}, {0, 0, -0.022f}, {0.022f, 0, 0}, {-0.024f, 0, -0.022f}, {0.024f, 0, 0}},
    {0.021f, 0, 0},
    {-0.067f, 0.0f, 0.208f},
    {-0.006f, 0.0f, -0.05f},
    {-0.079f, 0.0f, 0.071f}, 0.01f,
};

// Texts of the top row keep this much room before the next one, m.
constexpr float TopRowGap = 0.002f;
// A text at 2D scale 1.0 is drawn from glyphs of this many pixels, which is
// one unit of Write3D.
constexpr float GlyphPixelsAtScaleOne = 20.0f;

// The second layout moves its frame between the three text lines instead of
// leading them with blanks, in scaled units.
constexpr float SecondLineShift = 3.1f;
constexpr float InputLineShift = 10.1f;

int32_t ModelSlot(int slot) { return slot < static_cast<int>(ResModels.size()) ? ResModels[slot] : 0; }
int32_t TextureSlot(int slot) { return slot < static_cast<int>(ResTextures.size()) ? ResTextures[slot] : 0; }

// Speed rounded to 5 km/h, halves to even, as both dial scales take it.
double DialStep(double speed) { return 5.0 * static_cast<double>(RoundHalfEven(std::fabs(speed) / 5.0)); }

std::string Padded(int64_t value, std::size_t digits) {
    std::string text = std::to_string(std::llabs(value));
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

std::string TwoDigits(int32_t value) { return Padded(value, 2); }

// A sub-frame turned so the text stands upright facing the driver, scaled
// and untextured, in which the text is written.
void WriteHere(float scale, uint32_t colour, const std::string& text, int32_t font = 0) {
    qb::BeginObj3D();
    qb::RotateX(-90.0f);
    qb::Scale3D(scale);
    qb::SetTexture(0);
    qb::Color3D(colour, KlubBrightness, 0, 0.0f);
    qb::Write3D(font != 0 ? font : MainFont, text.c_str());
    qb::EndObj3D();
}

void WriteItem(Point at, float scale, uint32_t colour, const std::string& text, int32_t font = 0) {
    qb::BeginObj3D();
    qb::Position3D(at.X, at.Y, at.Z);
    WriteHere(scale, colour, text, font);
    qb::EndObj3D();
}

// The top row holds the line coordinate, the station and the clock side by
// side. A long station name or a large coordinate in our face would run into
// its neighbour and neither could be read, so such a text is made smaller
// until it ends a little before the next item starts.
void WriteItemWithin(Point at, float scale, uint32_t colour, const std::string& text, float nextX) {
    float room = nextX - at.X - TopRowGap;
    float units = static_cast<float>(qb::GetTextWidth(MainFont, text.c_str(), 1.0f)) / GlyphPixelsAtScaleOne;
    if (units * scale > room && units > 0 && room > 0) scale = room / units;
    WriteItem(at, scale, colour, text);
}

void DrawLampModel(int modelSlot, Point at, float scale, int32_t alpha) {
    qb::BeginObj3D();
    qb::Position3D(at.X, at.Y, at.Z);
    qb::RotateX(-90.0f);
    if (scale != 1.0f) qb::Scale3D(scale);
    qb::SetTexture(TextureSlot(KlubTextureSlot));
    qb::Color3D(White, alpha, 0, 0.0f);
    qb::DrawModel(ModelSlot(modelSlot), 0, 1);
    qb::EndObj3D();
}

Point DialPoint(const Layout& layout, const Dial& dial, double speed) {
    double angle = (layout.StartAngle - layout.Scale(speed)) * DegreesToRadians;
    return {static_cast<float>(dial.Centre + dial.RadiusX * std::cos(angle)), layout.DialY,
            static_cast<float>(dial.Height + dial.RadiusZ * std::sin(angle))};
}

void WriteDot(Point at, uint32_t colour) {
    WriteItem(at + Point{-DotMarkIn * DialDotScale, 0, DotMarkDown * DialDotScale}, DialDotScale, colour, ".");
}

void WriteDialDot(const Layout& layout, const Dial& dial, double speed, uint32_t colour) {
    WriteDot(DialPoint(layout, dial, speed), colour);
}

double DisplaySpeed() { return std::fabs(RecordOrEmpty(Wheelsets, 1).WheelSpeedKmh); }

// Blinking texts show while |cos(4 t)| rounds to 1, about half the time.
bool BlinkOn() { return RoundHalfEven(std::fabs(std::cos(4.0 * GameClockSeconds))) == 1; }

// The last stop in table order within reach of the locomotive, or none.
const TimetableStop* NearStation() {
    const TimetableStop* found = nullptr;
    int32_t last = std::min<int32_t>(TimetableCount, static_cast<int32_t>(Timetable.size()) - 1);
    for (int32_t k = 1; k <= last; ++k)
        if (std::abs(static_cast<int64_t>(Timetable[k].Element) - CurrentTrackElement) < StationElementRange)
            found = &Timetable[k];
    return found;
}

std::string TrackText() {
    std::string text = std::to_string(KlubTrackNumber);
    if (KlubTrackFlag == 1) text += "ПР"_cp;
    if (KlubTrackFlag == 0) text += "НП"_cp;
    return text;
}

void DrawInfoBlock(const Layout& layout, float pressure) {
    const LocoSection& head = RecordOrEmpty(LocoSections, 1);
    double section = KlubPressureShown == 1 ? head.Brakes.BrakeCylinder.Pressure : head.Brakes.BrakePipe.Pressure;
    const Point start = layout.InfoStart;
    qb::BeginObj3D();
    qb::Position3D(start.X, start.Y, start.Z);
    const std::string texts[] = {
        "",
        KlubPressureText(section),
        KlubPressureText(pressure),
        KlubMapActive == 1 ? "ЭК"_cp : std::to_string(AlsnFrequency),
        TrackText(),
        KlubAccelerationText(Acceleration, layout.Second),
    };
    for (int item = 1; item <= 5; ++item) {
        Point step = layout.InfoOffsets[static_cast<std::size_t>(item)];
        if (item == 5 && layout.Second && Acceleration < -0.05) step = layout.BrakingAccelerationOffset;
        if (item > 1) qb::Position3D(step.X, step.Y, step.Z);
        WriteHere(0.011f, Green, texts[item]);
    }
    qb::EndObj3D();
}

void DrawTextLines(const Layout& layout) {
    qb::BeginObj3D();
    qb::Position3D(layout.Lines.X, layout.Lines.Y, layout.Lines.Z);
    qb::RotateX(-90.0f);
    qb::Scale3D(layout.LinesScale);
    qb::SetTexture(0);
    qb::Color3D(Green, KlubBrightness, 0, 0.0f);
    if (layout.Second) {
        qb::Write3D(MainFont, KlubLine1.c_str());
        qb::Position3D(SecondLineShift, 0, 0);
        qb::Write3D(MainFont, KlubLine2.c_str());
        qb::Position3D(InputLineShift, 0, 0);
        qb::Write3D(MainFont, KlubInput.c_str());
    } else {
        qb::Write3D(MainFont, KlubLine1.c_str());
        qb::Write3D(MainFont, (std::string(11, ' ') + KlubLine2).c_str());
        qb::Write3D(MainFont, (std::string(52, ' ') + KlubInput).c_str());
    }
    qb::EndObj3D();
}

void DrawItems(const Layout& layout, uint8_t active, uint8_t marker, float pressure) {
    const double speed = DisplaySpeed();
    const bool on = active == 1;

    if (PermittedSpeed - speed > BlinkMargin || BlinkOn())
        WriteItem(layout.Speed, 0.02f, Green, Padded(RoundHalfEven(speed), 3), Font3D);

    // The marker byte is the first bogie's direction, -1 stored as 255.
    int32_t direction = static_cast<int8_t>(marker);
    if (direction != 0) {
        int32_t step = layout.Second ? std::clamp(direction, -1, 1) : direction;
        WriteDot(layout.MarkerBase + Point{0, 0, 0.003f * static_cast<float>(step)}, Green);
    }

    if (on) WriteItem(layout.Permitted, 0.02f, Red, Padded(PermittedSpeed, 3));

    if (on && LocoSignalLamp >= LampWhite && LocoSignalLamp <= LampGreen) {
        float z = layout.LampZ[static_cast<std::size_t>(LocoSignalLamp)];
        DrawLampModel(SignalLampModelBase + LocoSignalLamp, {layout.LampX, layout.LampY, z}, layout.LampScale, 255);
        DrawCabLamp(LampGlowColours[LocoSignalLamp], LampGlowAlpha, layout.LampX, layout.GlowY, z, 0.0f, 0.0f,
                    LampGlowSize);
    }

    if (on) WriteDialDot(layout, layout.Outer, PermittedSpeed, Red);
    if (on && TargetSpeed < PermittedSpeed && TargetSpeed > LowestShownTarget && TargetPosition > 0)
        WriteDialDot(layout, layout.Outer, TargetSpeed, Yellow);

    if (KlubMapActive == 1)
        if (const TimetableStop* stop = NearStation())
            WriteItemWithin(layout.Station, 0.011f, Orange, stop->Name.substr(0, StationNameLength), layout.Clock.X);

    if (KlubShuntingMode == 1)
        WriteItem(layout.ShuntingLetter, layout.LetterScale, Green, "М"_cp);
    else
        WriteItem(layout.TrainLetter, layout.LetterScale, Green, "П"_cp);

    WriteItem(layout.Clock, 0.011f, Green, TwoDigits(Hour) + ":" + TwoDigits(Minute) + ":" + TwoDigits(Second));
    if (IsWriteStrip != 0) WriteItem(layout.Clock + layout.RecordingOffset, 0.01f, Green, "oo");

    DrawInfoBlock(layout, pressure);

    if (KlubMapActive == 1)
        WriteItemWithin(layout.LineCoordinate, 0.011f, Green, FixedText(LineCoordinate / 1000.0, 3), layout.Station.X);

    double lastDot = std::min(speed, HighestDialSpeed);
    for (int dot = 0; dot <= static_cast<int>(lastDot / 5.0); ++dot)
        WriteDialDot(layout, layout.Inner, 5.0 * dot, Green);

    if (VigilanceAlarm == 1) {
        double t = GameClockSeconds;
        double blink = layout.Second ? std::fabs(std::sin(4.0 * t)) : std::fabs(std::cos(4.0 * t));
        int32_t alpha = EpkHeld == 1 ? RoundInt(255.0 * blink) : 255;
        DrawLampModel(VigilanceLampModelSlot, layout.VigilanceLamp, 1.0f, alpha);
    }

    DrawTextLines(layout);
}

void DrawDisplay(const Layout& layout, uint8_t active, uint8_t powered, uint8_t marker, float x, float y, float z,
                 float pitch, float heading, float pressure) {
    HandleKlubKeypad();
    qb::BeginObj3D();
    qb::Position3D(x, y, z);
    if (layout.Second) qb::RotateX(pitch);
    qb::RotateZ(heading);
    if (powered == 1) DrawItems(layout, active, marker, pressure);
    qb::EndObj3D();
}

}  // namespace

double KlubDialScale(double speed) {
    double u = DialStep(speed);
    if (u > 45 && u <= 95) return (u + (u - 45) * 0.25) * 1.2;
    if (u > 95 && u < 145) return (u + (145 - u) * 0.25) * 1.2;
    return u * 1.2;
}

double KlubDialScaleV2(double speed) {
    double u = DialStep(speed);
    if (u <= 30) return u * 1.95;
    if (u <= 60) return u * 1.97;
    if (u <= 90) return u * 1.91;
    if (u <= 120) return u * 1.88;
    return u * 1.9;
}

std::string KlubPressureText(double atm) {
    return KlubPressureSi == 1 ? FixedText(atm / 10.0, 2) : FixedText(atm, 1);
}

std::string KlubAccelerationText(double acceleration, bool secondLayout) {
    double deadBand = secondLayout ? 0.05 : 0.1;
    if (std::fabs(acceleration) <= deadBand) return "0.0";
    return FixedText(acceleration, 1);
}

void DrawKlubDisplay(uint8_t active, uint8_t powered, uint8_t marker, float x, float y, float z, float heading,
                     float pressure) {
    DrawDisplay(FirstLayout, active, powered, marker, x, y, z, 0.0f, heading, pressure);
}

void DrawKlubDisplayV2(uint8_t active, uint8_t powered, uint8_t marker, float x, float y, float z, float pitch,
                       float heading, float pressure) {
    DrawDisplay(SecondLayout, active, powered, marker, x, y, z, pitch, heading, pressure);
}
