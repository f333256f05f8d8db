#include "dynamics/cab_rocking.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "route/track.h"
#include "state/process_state.h"
#include "state/quenbrix_header.h"
#include "state/settings.h"
#include "state/variables.h"

namespace {

// Curve markers under this radius (m) are junction curves, too short to lean into.
constexpr int64_t SmallestLeaningRadius = 500;

// A marker read as a whole number, the way the track files write radii;
// 0 when it is not one.
int64_t WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9) return 0;
    std::size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (start == text.size()) return 0;
    int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        value = value * 10 + (text[i] - '0');
    }
    return text[0] == '-' ? -value : value;
}

// |cos(pi T / p)| x cos(pi T / q): a slow swell times a faster sway.
double Sway(double distance, double p, double q) {
    return std::fabs(std::cos(std::numbers::pi * distance / p)) * std::cos(std::numbers::pi * distance / q);
}

std::string CurrentMarker() {
    int32_t track = DrivenTrack();
    if (!IsTrackElement(track, CurrentTrackElement)) return std::string();
    return TrackArrays[track][static_cast<std::size_t>(CurrentTrackElement)].Marker;
}

void FollowRoll(double target) {
    double rate = TrainSpeedAbsKmh / 100.0 + 0.01;
    double difference = target - CabRollOffset;
    double next = CabRollOffset + difference * rate / TicksPerSecond;
    CabRollOffset = (target - next) * difference <= 0.0 ? target : next;
}

void RotateX(double degrees) { qb::RotateX(static_cast<float>(degrees)); }
void RotateY(double degrees) { qb::RotateY(static_cast<float>(degrees)); }
void RotateZ(double degrees) { qb::RotateZ(static_cast<float>(degrees)); }

}  // namespace

double CurveFactorOfMarker(const std::string& marker) {
    int64_t radius = WholeNumber(marker);
    if (radius > -SmallestLeaningRadius && radius < SmallestLeaningRadius) return 0.0;
    return std::clamp(700.0 / static_cast<double>(radius), -1.0, 1.0);
}

void ApplyCabRocking(int32_t locomotiveType, uint8_t damped, double distance, double speed) {
    // The rocking grows with speed up to 30 m/s and fades beyond.
    double amplitude = speed < 31.0 ? speed : 30.0 - (speed - 30.0);
    if (CrashLevel > 0.0f) amplitude *= 25.0 * CrashLevel;
    std::string marker = CurrentMarker();
    double roll = CurveFactorOfMarker(marker) - 5.0 * CrashLevel;
    FollowRoll(DrivenTrack() == 2 ? -roll : roll);
    if (damped != 0) {
        amplitude *= 0.05;
        CabRollOffset = 0.0;
    }

    bool straight = marker.empty() || marker == "0";
    double t = distance;
    double d1 = straight ? 1000.0 : 600.0;
    RotateZ(Sway(t, 90.0, 12.0) * amplitude / d1);
    RotateY(Sway(t, 90.0 / 1.5, 12.0 / 1.5) * amplitude / d1 + CabRollOffset);

    switch (locomotiveType) {
        case 523:
            RotateX(Sway(t, 180.0, 10.0) * amplitude / (straight ? 960.0 : 480.0));
            break;
        case 524:
        case 621:
            RotateX(Sway(t, 180.0, 10.0) * amplitude / (straight ? 1080.0 : 540.0));
            break;
        case 812:
        case 822: {
            // The bogie pitch of these two grows up to 16 m/s, then fades.
            bool slow = speed < 16.0;
            double w = slow ? speed : 16.0 - (speed - 16.0) / 5.0;
            double d3 = 0.0;
            if (locomotiveType == 812)
                d3 = slow ? (straight ? 600.0 : 300.0) : (straight ? 360.0 : 180.0);
            else
                d3 = slow ? (straight ? 900.0 : 500.0) : (straight ? 540.0 : 300.0);
            RotateX(Sway(t, 270.0, 10.0) * w / d3);
            RotateY(Sway(t, 180.0, 10.0) * amplitude / 1440.0);
            break;
        }
        default:
            RotateX(Sway(t, 180.0, 10.0) * amplitude / (straight ? 1440.0 : 960.0));
            break;
    }
}

void ResetCabRocking() {
    CabRollOffset = 0.0;
}
