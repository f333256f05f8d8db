#include "route/signals.h"

#include <cmath>
#include <numbers>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "platform/rounding.h"
#include "route/number_fields.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

constexpr double RadiansPerDegree = std::numbers::pi / 180.0;
constexpr double SignalSideOffset = 2.5;  // m to the right of the running direction

// Troubles that act on the signals.
constexpr int32_t TroubleStationRoute = 1;
constexpr int32_t TroubleAllDark = 16;
constexpr int32_t TroubleAllRed = 17;
constexpr int32_t TroubleAllYellow = 18;
constexpr int32_t TroubleAllGreen = 19;
constexpr int32_t TroubleEntryClosed = 57;
constexpr int32_t TroubleExitClosed = 58;
constexpr int32_t TroubleRouteClosed = 76;

bool TroubleOn(int32_t number) { return TroubleState(number) == 1; }

// The walk along the track that collects each signal's block. It runs on
// through both files: track 2's walk restarts at its last element from the
// point where track 1's walk stopped.
struct SignalWalk {
    double X = 0.0, Y = 0.0, Z = 0.0;
    int32_t Element = 1;
    int32_t LastRecorded = 0;
    double Pitch = 0.0;    // radians, of the last step
    double Heading = 0.0;  // degrees, of the last step
    int64_t StepsLeft = 0;
};
SignalWalk Walk;

// Character n (1-based) of a kind text. Kinds shorter than five characters
// match none of the character tests.
char KindChar(const std::string& kind, std::size_t n) { return kind.size() >= 5 ? kind[n - 1] : '\0'; }

void RecordBlockElement(TSvetofor& signal, int32_t value) {
    if (signal.BlockCount < MaxBlockElements) {
        signal.BlockElements.push_back(value);
        signal.BlockCount = static_cast<int32_t>(signal.BlockElements.size()) - 1;
    } else {
        signal.BlockElements[MaxBlockElements] = value;
    }
}

bool BlockHolds(const TSvetofor& signal, int32_t value) {
    for (int32_t k = 1; k <= signal.BlockCount; ++k) {
        if (signal.BlockElements[k] == value) return true;
    }
    return false;
}

// One step of the walk; false when it made no progress or the walk has taken
// more steps than the track can hold. A step may change only the height (the
// walk starts at the origin at height 0 and takes the track's height at the
// first element end it reaches), so the element and all three coordinates
// count as progress; a looped chain is stopped by the step budget.
bool WalkStep(int32_t track, double distance) {
    if (Walk.StepsLeft-- <= 0) return false;
    double x = Walk.X, y = Walk.Y, z = Walk.Z;
    int32_t element = Walk.Element;
    MoveAlongTrack(Walk.X, Walk.Y, Walk.Z, track, Walk.Element, Walk.Pitch, Walk.Heading, distance);
    return Walk.Element != element || Walk.X != x || Walk.Y != y || Walk.Z != z;
}

// Steps a sound walk can take over the whole track: its length in steps plus
// one for every element boundary, with room to spare.
int64_t WalkStepBudget(int32_t track, double step) {
    double length = 0.0;
    const std::vector<TrackElement>& elements = TrackArrays[track];
    for (std::size_t i = 1; i < elements.size(); ++i) length += elements[i].Length2D;
    return static_cast<int64_t>(length / step) + 2 * static_cast<int64_t>(elements.size()) + 16;
}

std::string ModelKind(const TSvetofor& signal) {
    char fourth = KindChar(signal.Kind, 4);
    char fifth = KindChar(signal.Kind, 5);
    if (fourth == 'l' && (signal.SignalName == "1" || signal.SignalName == "2")) return "signal_pred";
    if (fourth == 'l') return "signal_line";
    if (fifth == 'n') return "signal_enter";
    if (fifth == 'x' || fifth == 'o') return "signal_exit";
    return "";
}

// The lamp code an aspect gives the cab; signals whose kind begins with "p"
// give none.
int32_t LampCodeOf(const TSvetofor& signal) {
    if (!signal.Kind.empty() && signal.Kind[0] == 'p') return 0;
    switch (signal.Aspect) {
        case 4: return 3;
        case 20:
        case 21: return 2;
        case 22: return 3;
        default: return signal.Aspect;
    }
}

// The aspect a signal shows when the next one shows the given aspect.
int32_t AspectBehind(int32_t ahead, int32_t current) {
    switch (ahead) {
        case 1: return 2;
        case 2: return 3;
        case 3:
        case 4: return 4;
        case 20:
        case 21: return 22;
        case 22: return 4;
        default: return current;
    }
}

// A diverging route shows 20 instead of 2 and 21 instead of 3 or 4.
void TurnToDivergingRoute(TSvetofor& signal) {
    if (signal.Aspect == 2) {
        signal.Aspect = 20;
    } else if (signal.Aspect > 2) {
        signal.Aspect = 21;
    }
}

// The signals of the driven direction: first .. last, empty when first > last.
void DrivenSignals(int32_t& first, int32_t& last) {
    int32_t count = std::min<int32_t>(SignalCount, static_cast<int32_t>(Signals.size()) - 1);
    int32_t route1 = std::min<int32_t>(Route1SignalCount, count);
    if (DrivenTrack() == 1) {
        first = 1;
        last = route1;
    } else {
        first = route1 + 1;
        last = count;
    }
}

// The last signal of the driven direction whose block holds the locomotive;
// 0 for none.
int32_t SignalAheadIndex() {
    int32_t first, last;
    DrivenSignals(first, last);
    int32_t ahead = 0;
    for (int32_t i = first; i <= last; ++i) {
        if (BlockHolds(Signals[i], CurrentTrackElement - 1)) ahead = i;
    }
    return ahead;
}

const TrackElement* DrivenElement(int32_t index) {
    const std::vector<TrackElement>& track = TrackArrays[DrivenTrack()];
    if (index < 0 || index >= static_cast<int32_t>(track.size())) return nullptr;
    return &track[index];
}

}  // namespace

void ParseSignalLines(const std::vector<std::string>& lines, const std::string& fileName, int32_t track) {
    if (track != 1 && track != 2) return;
    double step = track == 1 ? 5.0 : -10.0;
    if (track == 1) {
        Walk = SignalWalk();
    } else {
        Walk.Element = TrackElementCount;
    }
    Walk.StepsLeft = WalkStepBudget(track, std::fabs(step));

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == ';') continue;
        std::string lineText = "Ошибка в файле "_cp + fileName + ", строка "_cp + std::to_string(n + 1);
        if (SignalCount >= MaxSignals) {
            AddMissingFile("Больше 500 светофоров, остальные пропущены: "_cp + fileName);
            return;
        }
        int32_t position = 1;
        std::string elementField = ReadField(line, '\t', position);
        int64_t element = 0;
        if (!ReadIntegerField(elementField, element, 1, TrackElementCount)) {
            AddMissingFile(lineText);
            continue;
        }
        TSvetofor signal;
        signal.Kind = ReadField(line, '\t', position);
        signal.SignalName = ReadField(line, '\t', position);
        signal.Marks = ReadField(line, '\t', position);
        signal.Element = static_cast<int32_t>(element);

        while (track == 1 ? Walk.Element < TrackElementCount && Walk.Element < signal.Element
                          : Walk.Element > 0 && Walk.Element > signal.Element) {
            if (Walk.Element != Walk.LastRecorded) {
                RecordBlockElement(signal, Walk.Element - 1);
                Walk.LastRecorded = Walk.Element;
            }
            if (!WalkStep(track, step)) {
                // A broken chain would hold the walk in place for ever.
                AddMissingFile(lineText + ": путь до светофора прерван"_cp);
                break;
            }
        }

        double h = Walk.Heading;
        signal.AngleZ = track == 1 ? 90.0 - h : -h - 270.0;
        signal.X = Walk.X + std::cos(signal.AngleZ * RadiansPerDegree) * SignalSideOffset;
        signal.Y = Walk.Y - std::sin(signal.AngleZ * RadiansPerDegree) * SignalSideOffset;
        signal.Z = Walk.Z;
        signal.AngleX = -Walk.Pitch / RadiansPerDegree;
        signal.AngleY = 0.0;
        signal.Aspect = 1;
        signal.LampCode = 1;
        signal.Name = ModelKind(signal);
        if (IsTrackElement(track, signal.Element)) EditTrackArrays()[track][signal.Element].HasSignal = 1;

        Signals.push_back(std::move(signal));
        SignalCount = static_cast<int16_t>(Signals.size() - 1);
    }
}

void LoadSignals(const std::string& folder) {
    Signals.assign(1, TSvetofor());
    SignalCount = 0;
    Route1SignalCount = 0;
    Walk = SignalWalk();
    for (int32_t track = 1; track <= 2; ++track) {
        std::string fileName = folder + "\\svetofor" + std::to_string(track) + ".dat";
        std::vector<std::string> lines;
        if (ReadTextLines(fileName, lines)) {
            ParseSignalLines(lines, fileName, track);
        } else {
            AddMissingFile("Не найден файл "_cp + fileName);
        }
        if (track == 1) Route1SignalCount = SignalCount;
    }
    RouteIndicatorObject.Name = "sig_ukaz";
    SignalPlateObject.Name = "plate";
}

void UpdateSignalAspects() {
    int32_t first, last;
    DrivenSignals(first, last);
    if (first > last) return;
    int32_t track = DrivenTrack();

    Signals[last].Aspect = 1;
    Signals[last].LampCode = 1;
    for (int32_t i = first; i <= last; ++i) Signals[i].Active = 1;

    // Closed signals and occupied blocks.
    for (int32_t j = first; j < last; ++j) {
        TSvetofor& signal = Signals[j];
        TSvetofor& next = Signals[j + 1];
        char fourth = KindChar(signal.Kind, 4);
        char fifth = KindChar(signal.Kind, 5);
        if ((fifth == 'n' && TroubleOn(TroubleEntryClosed)) || (fifth == 'x' && TroubleOn(TroubleExitClosed)) ||
            (fourth == 'r' && fifth == 'o' && TroubleOn(TroubleRouteClosed))) {
            signal.Aspect = 1;
            signal.LampCode = 1;
            next.Active = 0;
        }
        for (int32_t k = 1; k <= next.BlockCount; ++k) {
            int32_t v = next.BlockElements[k];
            const TrackElement* element = DrivenElement(v);
            // The traffic train occupies the block only on the main line, not
            // on a siding shifted away from it.
            bool traffic = v == TrafficTrain.Element - 1 && element && std::fabs(element->LateralShift) < 3.0f;
            if (traffic || v == BadTrackElement - 1) {
                signal.Aspect = 1;
                signal.LampCode = 1;
                next.Active = 0;
                next.LampCode = 0;
            }
        }
        if (track == 1) {
            if (next.BlockCount >= 2 && CurrentTrackElement == next.BlockElements[2]) Perestuk = 2;
        } else {
            if (next.BlockCount >= 1 && CurrentTrackElement == next.BlockElements[next.BlockCount]) Perestuk = 2;
        }
        for (int32_t k = 1; k <= next.BlockCount; ++k) {
            const TrackElement* element = DrivenElement(next.BlockElements[k]);
            if (element && element->Marker == "b" && element->LateralShift == 0.0f) signal.Marks = "Y";
        }
    }

    // Aspects pass back from each signal to the one before it.
    for (int32_t i = last; i > first; --i) {
        TSvetofor& signal = Signals[i];
        TSvetofor& previous = Signals[i - 1];
        if (signal.Active) previous.Aspect = AspectBehind(signal.Aspect, previous.Aspect);
        if (previous.Marks == "Y") TurnToDivergingRoute(previous);
        int32_t inverted = previous.Marks == "I" ? 1 : 0;
        if (TroubleState(TroubleStationRoute) == 1 - inverted &&
            (previous.Kind == "ab_entr" || previous.Kind == "ab_rout" || previous.Kind == "ab_exit")) {
            TurnToDivergingRoute(previous);
        }
        if (previous.Active) previous.LampCode = LampCodeOf(previous);
        if (BlockHolds(signal, CurrentTrackElement - 1)) previous.Aspect = 1;
        if ((KindChar(previous.Kind, 5) == 'x' || KindChar(previous.Kind, 4) == 'r') &&
            TroubleOn(TroubleStationRoute)) {
            previous.Aspect = 1;
            previous.LampCode = 0;
        }
    }

    // The instructor can force every signal of the direction.
    for (int32_t i = first; i <= last; ++i) {
        TSvetofor& signal = Signals[i];
        if (TroubleOn(TroubleAllDark)) {
            signal.Aspect = 0, signal.LampCode = 0;
        } else if (TroubleOn(TroubleAllRed)) {
            signal.Aspect = 1, signal.LampCode = 1;
        } else if (TroubleOn(TroubleAllYellow)) {
            signal.Aspect = 2, signal.LampCode = 2;
        } else if (TroubleOn(TroubleAllGreen)) {
            signal.Aspect = 3, signal.LampCode = 3;
        }
    }
}

void UpdateSignalAhead() {
    int32_t first, last;
    DrivenSignals(first, last);
    if (first > last) return;
    Signals[last].Aspect = 1;
    Signals[last].LampCode = 1;
    for (int32_t i = first; i <= last; ++i) Signals[i].LampCode = LampCodeOf(Signals[i]);
    int32_t ahead = SignalAheadIndex();
    if (ahead == 0) return;
    AlsnTrackCode = Signals[ahead].LampCode;
    NextSignalLampCode = Signals[ahead].Aspect;
    NextSignalRouteIndicator = Signals[ahead].RouteIndicator;
}

void FindSignalAhead() {
    AlsnTrackCode = 0;
    int32_t ahead = SignalAheadIndex();
    if (ahead == 0) return;
    const TSvetofor& signal = Signals[ahead];
    AlsnTrackCode = signal.LampCode;
    NextSignalLampCode = signal.LampCode;
    NextTargetKind = "СВЕТОФОР"_cp;
    NextSignalName = signal.SignalName;
    double x, y, z;
    LocomotiveTrackPoint(x, y, z);
    NextSignalDistance = RoundInt(std::hypot(x - signal.X, y - signal.Y));
    NextSignalRouteIndicator = signal.RouteIndicator;
}

void ResetSignals() {
    Signals.assign(1, TSvetofor());
    SignalCount = 0;
    Route1SignalCount = 0;
    RouteIndicatorObject = WorldObject();
    SignalPlateObject = WorldObject();
    AlsnTrackCode = 0;
    NextSignalLampCode = 0;
    NextSignalDistance = 0;
    NextTargetKind.clear();
    NextSignalName.clear();
    NextSignalRouteIndicator.clear();
    Walk = SignalWalk();
}
