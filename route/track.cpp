/*
 * Loads the route's two track files into the shared element arrays and serves geometry queries on
 * the track being driven. LoadTrack reads both files through ReadTrackFile, ParseTrackLines and
 * ParseTrackLine, and rejects them unless both read and their element counts match. It then clamps
 * bad neighbour links, copies the driven track into slot 3 and applies the speed-limit file for
 * that track. Slot 0 of every array is an empty element, so elements are numbered from 1. Track 2
 * is driven towards element 1, which flips the side of shifts, the curve neighbour and the
 * heading.
 */
#include "route/track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/cp1251.h"
#include "platform/paths.h"
#include "route/number_fields.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Markers are cut to at most five characters.
constexpr std::size_t MarkerWidth = 5;
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

std::string LineMessage(const std::string& fileName, std::size_t line) {
    static const std::string error = "Ошибка в файле "_cp, lineWord = ", строка "_cp;
    return error + fileName + lineWord + std::to_string(line);
}

// Fills one element from the twelve fields of a track line; false when a
// numeric field does not read.
bool ParseTrackLine(const std::string& line, TrackElement& element) {
    // Fields 0 to 5 are X1 Y1 Z1 X2 Y2 Z2, 6 and 7 the previous and next element numbers, 8 the
    // marker, 9 the electrification and 10 the kilometre post.
    std::array<std::string, 12> fields;
    int32_t position = 1;
    for (std::string& field : fields) field = ReadField2(line, ',', ';', position);

    double coordinates[6];
    for (int i = 0; i < 6; ++i) {
        if (!ReadDecimalField(fields[i], coordinates[i], MaxRouteCoordinate)) return false;
    }
    int64_t previous = 0, next = 0, electrification = 0, kilometrePost = 0;
    if (!ReadIntegerField(fields[6], previous, INT32_MIN, INT32_MAX)) return false;
    if (!ReadIntegerField(fields[7], next, INT32_MIN, INT32_MAX)) return false;
    if (!ReadIntegerField(fields[9], electrification, 0, 255)) return false;
    // An empty kilometre-post field is allowed and leaves the position at 0.
    if (!fields[10].empty() && !ReadIntegerField(fields[10], kilometrePost, INT32_MIN, INT32_MAX)) return false;

    // The element is overwritten only after every field has read, so a failing line leaves it as
    // it was.
    element = TrackElement();
    element.X1 = static_cast<float>(coordinates[0]);
    element.Y1 = static_cast<float>(coordinates[1]);
    element.Z1 = static_cast<float>(coordinates[2]);
    element.X2 = static_cast<float>(coordinates[3]);
    element.Y2 = static_cast<float>(coordinates[4]);
    element.Z2 = static_cast<float>(coordinates[5]);
    element.PrevIndex = static_cast<int32_t>(previous);
    element.NextIndex = static_cast<int32_t>(next);
    element.Marker = fields[8].substr(0, MarkerWidth);
    element.Electrification = static_cast<uint8_t>(electrification);
    element.Position = static_cast<int32_t>(kilometrePost);
    element.Heading = TrackHeading(element);
    float dx = element.X2 - element.X1;
    float dy = element.Y2 - element.Y1;
    float dz = element.Z2 - element.Z1;
    // With dx 3, dy 4 and dz 12, the plan length is 5 and the 3D length is 13.
    element.Length2D = std::sqrt(dx * dx + dy * dy);
    element.Length3D = std::sqrt(element.Length2D * element.Length2D + dz * dz);
    return true;
}

// Reads one track file into elements (with its empty element 0); false, with
// a message, when the file is missing or a line is broken.
bool ReadTrackFile(const std::string& fileName, std::vector<TrackElement>& elements) {
    elements.assign(1, TrackElement());
    std::vector<std::string> lines;
    if (!ReadTextLines(fileName, lines)) {
        AddMissingFile("Не найден файл "_cp + fileName);
        return false;
    }
    // One broken line fails the whole file.
    return ParseTrackLines(lines, fileName, elements);
}

// The driven track's shift rule: positive is to the right of the running
// direction, which on track 2 is the other way along the element.
void ShiftElement(TrackElement& element, double shift, int32_t track) {
    double h = element.Heading / DegreesPerRadian;
    double side = track == 2 ? -1.0 : 1.0;
    // The running direction is (cos h, sin h), so (sin h, -cos h) points to its right. At heading
    // 0 a shift of 2 moves Y by -2 on track 1 and by +2 on track 2.
    double dx = side * shift * std::sin(h);
    double dy = -side * shift * std::cos(h);
    element.X1 = static_cast<float>(element.X1 + dx);
    element.X2 = static_cast<float>(element.X2 + dx);
    element.Y1 = static_cast<float>(element.Y1 + dy);
    element.Y2 = static_cast<float>(element.Y2 + dy);
    // The shift is stored, not added, so a second shift moves the points again but records only
    // the latest value.
    element.LateralShift = static_cast<float>(shift);
}

}  // namespace

// Any Route value other than 2 drives track 1.
int32_t DrivenTrack() { return Route == 2 ? 2 : 1; }

float TrackHeading(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    double length = std::sqrt(dx * dx + dy * dy);
    // This also catches a NaN length, and a zero-length element gets heading 0.
    if (!(length > 0.0)) return 0.0f;
    // a is the acute angle to the X axis. The min keeps rounding above 1 away from acos. For dx -1
    // and dy -1, a is 45 and the third branch gives 225.
    double a = std::acos(std::min(1.0, std::fabs(dx) / length)) * DegreesPerRadian;
    double heading;
    if (dx >= 0 && dy >= 0) {
        heading = a;
    } else if (dx < 0 && dy >= 0) {
        heading = 180.0 - a;
    } else if (dx < 0) {
        heading = 180.0 + a;
    } else {
        heading = 360.0 - a;
    }
    // A vanishing negative dy would give exactly 360.
    if (heading >= 360.0) heading -= 360.0;
    return static_cast<float>(heading);
}

float TrackHeading(const TrackElement& element) {
    return TrackHeading(element.X1, element.Y1, element.X2, element.Y2);
}

bool ParseTrackLines(const std::vector<std::string>& lines, const std::string& fileName,
                     std::vector<TrackElement>& elements) {
    // An existing vector is appended to; an empty one first gets its slot 0.
    if (elements.empty()) elements.emplace_back();
    // Editors often leave empty lines at the end; they are not elements.
    std::size_t lineCount = lines.size();
    while (lineCount > 0 && lines[lineCount - 1].empty()) --lineCount;
    for (std::size_t i = 0; i < lineCount; ++i) {
        TrackElement element;
        if (!ParseTrackLine(lines[i], element)) {
            // Because slot 0 is empty, line i + 1 is element i + 1.
            AddMissingFile(LineMessage(fileName, i + 1));
            return false;
        }
        elements.push_back(element);
    }
    return true;
}

void CheckTrackLinks(std::vector<TrackElement>& elements, const std::string& fileName) {
    int32_t count = static_cast<int32_t>(elements.size()) - 1;
    for (int32_t i = 1; i <= count; ++i) {
        TrackElement& element = elements[i];
        bool bad = false;
        // Out-of-range links become the no-neighbour values, so walks along the links cannot index
        // past the array. One message is given per element even when both links are bad.
        if (element.PrevIndex != NoPreviousElement && (element.PrevIndex < 1 || element.PrevIndex > count)) {
            element.PrevIndex = NoPreviousElement;
            bad = true;
        }
        if (element.NextIndex != NoNextElement && (element.NextIndex < 1 || element.NextIndex > count)) {
            element.NextIndex = NoNextElement;
            bad = true;
        }
        if (bad) {
            AddMissingFile(LineMessage(fileName, static_cast<std::size_t>(i)) + ": номер соседнего элемента вне пути"_cp);
        }
    }
}

void ApplySpeedLines(const std::vector<std::string>& lines, const std::string& fileName) {
    std::vector<TrackElement>& track = EditTrackArrays()[DrivenTrack()];
    // The last element of the track is never given a limit by this file.
    int32_t lastWritable = std::min<int32_t>(TrackElementCount, static_cast<int32_t>(track.size()) - 1) - 1;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        if (line.empty() || line[0] == ';') continue;
        int32_t position = 1;
        std::string firstField = ReadField(line, '\t', position);
        std::string lastField = ReadField(line, '\t', position);
        std::string limitField = ReadField(line, '\t', position);
        int64_t first = 0, last = 0, limit = 0;
        if (!ReadIntegerField(firstField, first, INT32_MIN, INT32_MAX) ||
            !ReadIntegerField(lastField, last, INT32_MIN, INT32_MAX) ||
            !ReadIntegerField(limitField, limit, 0, INT16_MAX - 3)) {
            AddMissingFile(LineMessage(fileName, n + 1));
            continue;
        }
        if (KlubFitted) limit += 3;
        // Every index from first to last is written (counting down when first
        // is the larger), so only the overlap with the track matters.
        int64_t from = std::max<int64_t>(1, std::min(first, last));
        // With first 120, last 80 and a last writable index of 99, indices 80 to 99 are written; a
        // range wholly off the track writes nothing.
        int64_t to = std::min<int64_t>(lastWritable, std::max(first, last));
        for (int64_t i = from; i <= to; ++i) track[i].SpeedLimit = static_cast<int16_t>(limit);
    }
}

bool LoadTrack(const std::string& folder) {
    TrackArraySet& arrays = EditTrackArrays();
    for (std::size_t t = 1; t <= 3; ++t) arrays[t].assign(1, TrackElement());
    TrackElementCount = 0;

    std::string file1 = folder + "\\route1.trk";
    std::string file2 = folder + "\\route2.trk";
    std::vector<TrackElement> track1, track2;
    bool read1 = ReadTrackFile(file1, track1);
    bool read2 = ReadTrackFile(file2, track2);
    // Both files are read before returning, so each missing one gets its own message.
    if (!read1 || !read2) return false;
    if (track1.size() != track2.size()) {
        // Element numbers are shared by both tracks; reading one by the
        // other's count would run past its end.
        AddMissingFile("Разное число элементов в файлах "_cp + file1 + " и "_cp + file2);
        return false;
    }
    CheckTrackLinks(track1, file1);
    CheckTrackLinks(track2, file2);
    arrays[1] = std::move(track1);
    arrays[2] = std::move(track2);
    // Slot 3 is a copy of the driven track taken now; later edits to slot 1 or 2 do not reach it.
    arrays[3] = arrays[DrivenTrack()];
    // Track 2's count equals track 1's after the size check.
    TrackElementCount = static_cast<int32_t>(arrays[2].size()) - 1;

    std::string speedsFile = folder + "\\speeds" + std::to_string(DrivenTrack()) + ".dat";
    std::vector<std::string> speedLines;
    // The file is speeds1.dat or speeds2.dat; when it is missing, no limits are set and no error
    // is raised.
    if (ReadTextLines(speedsFile, speedLines)) ApplySpeedLines(speedLines, speedsFile);
    return true;
}

// Bends the point onto a cubic Bezier from the element's start to its neighbour's start, with
// control points 35 units along the element heading. The parameter s is the straight distance from
// P0 divided by 100. At 50 units, s is 0.5, the weights are 0.125, 0.375, 0.375 and 0.125, and the
// heading is taken from P1 to P2.
void CalcTrackBezier(int32_t element, double& drawnX, double& drawnY, double& heading, double pointX,
                     double pointY) {
    drawnX = pointX;
    drawnY = pointY;
    int32_t track = DrivenTrack();
    // An element off the track leaves the point unchanged and the heading untouched.
    if (!IsTrackElement(track, element)) return;
    const std::vector<TrackElement>& t = TrackArrays[track];
    const TrackElement& e = t[element];
    heading = e.Heading + (track - 1) * 180.0;
    // The curve ends at the array neighbour, which must exist.
    int32_t neighbour = track == 1 ? element + 1 : element - 1;
    // Without a neighbour the heading is still set, but the point stays unbent.
    if (!IsTrackElement(track, neighbour)) return;

    double h = e.Heading / DegreesPerRadian;
    double ux = std::cos(h), uy = std::sin(h);
    double p0x, p0y, p1x, p1y, p2x, p2y, p3x, p3y;
    if (track == 1) {
        p0x = e.X1, p0y = e.Y1;
        p1x = p0x + 35.0 * ux, p1y = p0y + 35.0 * uy;
        p3x = t[neighbour].X1, p3y = t[neighbour].Y1;
        p2x = p3x - 35.0 * ux, p2y = p3y - 35.0 * uy;
    } else {
        p0x = e.X2, p0y = e.Y2;
        p1x = p0x - 35.0 * ux, p1y = p0y - 35.0 * uy;
        p3x = t[neighbour].X2, p3y = t[neighbour].Y2;
        p2x = p3x + 35.0 * ux, p2y = p3y + 35.0 * uy;
    }
    double s = std::hypot(pointX - p0x, pointY - p0y) / 100.0;
    double a = (1 - s) * (1 - s) * (1 - s), b = 3 * s * (1 - s) * (1 - s), c = 3 * s * s * (1 - s), d = s * s * s;
    drawnX = a * p0x + b * p1x + c * p2x + d * p3x;
    drawnY = a * p0y + b * p1y + c * p2y + d * p3y;
    if (s > 0.4 && s < 0.55) {
        heading = TrackHeading(p1x, p1y, p2x, p2y);
    } else if (s >= 0 && s < 0.75) {
        heading = TrackHeading(p0x, p0y, p3x, p3y);
    }
}

void ShiftTrackElement(int32_t element, double shift) {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, element)) return;
    ShiftElement(EditTrackArrays()[track][element], shift, track);
}

void MarkJunctionElement(int32_t element) {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, element)) return;
    EditTrackArrays()[track][element].Marker = "b";
}

void ShiftTrackPoints() {
    // The request is acted on only when both values are nonzero; bshift is divided by 10, so 25
    // gives a shift of 2.5.
    if (console::btrack == 0 || console::bshift == 0) return;
    int32_t start = console::btrack;
    double shift = console::bshift / 10.0;
    // The request is cleared before the check, so an invalid one is dropped rather than retried on
    // each call.
    console::btrack = 0;
    console::bshift = 0;
    int32_t track = DrivenTrack();
    // A request beyond the track is dropped, not applied in part.
    if (!IsTrackElement(track, start)) return;
    // Every element ahead of the start element in the running direction is shifted. The start
    // element itself keeps its place and is marked "b".
    if (track == 1) {
        for (int32_t i = start + 1; i <= TrackElementCount; ++i) ShiftTrackElement(i, shift);
    } else {
        for (int32_t i = start - 1; i >= 1; --i) ShiftTrackElement(i, shift);
    }
    MarkJunctionElement(start);
    console::ShowTrackDebug = 1;
}

void LocomotiveTrackPoint(double& x, double& y, double& z) {
    x = y = z = 0.0;
    // The position of section 1 is used; with fewer than two entries the result is the origin.
    if (LocoSections.size() < 2) return;
    x = LocoSections[1].PosX;
    y = LocoSections[1].PosY;
    z = LocoSections[1].PosZ;
}

void ResetTrack() {
    // Unlike LoadTrack, this clears every array of the set.
    for (auto& track : EditTrackArrays()) track.assign(1, TrackElement());
    TrackElementCount = 0;
}
