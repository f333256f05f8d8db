#include "route/trouble_objects.h"

#include <string>

#include "route/route_objects.h"
#include "route/track.h"
#include "route/troubles.h"
#include "state/process_state.h"
#include "state/settings.h"

namespace {

// Objects ahead are placed this far beyond the train's own length.
constexpr double CarSpace = 25.0;  // m a car

bool On(int trouble) { return TroubleState(trouble) == 1; }

// Metres along the running direction past the train's length.
double Ahead(double base) { return RouteDirection * (CarSpace * WagonsAmount + base); }

void Place(const std::string& name, double distance, double lateral) { PlaceObjectAhead(name, distance, lateral, 0.0); }

// The obstacle the train crashes into and whose block the signals close.
void MarkObstacle() {
    ObstacleX = PlacedObjectX;
    ObstacleY = PlacedObjectY;
    BadTrackElement = PlacedObjectElement;
}

// A switched-on trouble is taken: its objects go on the line once.
bool Take(int trouble) {
    if (!On(trouble)) return false;
    SetTroubleState(trouble, 0);
    return true;
}

// The kinked rail of the neighbouring track is only there on straight track:
// on a curve (a radius in the marker) it is taken away again.
void PlaceNeighbourKink() {
    const int32_t before = WorldObjectCount;
    Place("bad_track2", Ahead(1000), -5.0);
    const int32_t track = DrivenTrack();
    if (!IsTrackElement(track, PlacedObjectElement) || WorldObjectCount != before + 1) return;
    const std::string& marker = TrackArrays[track][PlacedObjectElement].Marker;
    if (!marker.empty() && marker != "0") {
        WorldObjects.pop_back();
        WorldObjectCount = static_cast<int32_t>(WorldObjects.size()) - 1;
        ++WorldObjectPlaceChanges;
    }
}

// Every trouble that places objects, in the order they are taken.
constexpr int PlacingTroubles[] = {3, 4, 55, 65, 56, 12, 13, 14, 67, 8, 9, 10, 11, 44, 45, 46, 51, 48, 49, 50};

}  // namespace

void PlaceTroubleObjects() {
    if (Take(3)) {  // "rail_1500"
        Place("bad_track", Ahead(1500), 0.0);
        MarkObstacle();
    } else if (Take(4)) {  // "rail_750"
        Place("bad_track", Ahead(750), 0.0);
        MarkObstacle();
    }
    if (Take(55)) {  // "ugol"
        Place("bad_track2", Ahead(1000), 0.0);
        Place("opk_curvedR", Ahead(1000), 0.0);
        TrackKinkX = PlacedObjectX;
        TrackKinkY = PlacedObjectY;
    }
    if (Take(65)) Place("opk_curvedR", Ahead(1000), 0.0);  // "perekos opor"
    if (Take(56)) PlaceNeighbourKink();                     // "ugol_sosed"
    if (Take(12)) Place("yellow_board", Ahead(1000), 3.0);
    if (Take(13)) Place("nachalo_board", Ahead(1000), 3.0);
    if (Take(14)) Place("konec_board", Ahead(1000), 3.0);
    if (Take(67)) Place("s_board" + std::to_string(DrivenTrack()), Ahead(1000), 3.0);  // "znak_svistok"
    if (Take(8)) {  // "human": on the track
        Place("puteec", Ahead(1000), 0.0);
    } else if (Take(9)) {  // "puteec": two workers beside it, whatever the train's length
        Place("puteec", RouteDirection * 1000.0, 3.0);
        Place("puteec", RouteDirection * 1005.0, 3.0);
    } else if (Take(10)) {  // "wagon_1500"
        Place("prep_wagon", Ahead(1500), 0.0);
        MarkObstacle();
    } else if (Take(11)) {  // "wagon_750"
        Place("prep_wagon", Ahead(750), 0.0);
        MarkObstacle();
    }
    if (Take(44)) {  // "td_prig_down_up": the warning, lower and raise signs
        Place("prepTPdown", Ahead(1000), -2.5);
        Place("TPdown", Ahead(1300), -2.5);
        Place("TPup", Ahead(1500), -2.5);
    } else if (Take(45)) {
        Place("TPdown", Ahead(1000), -2.5);
    } else if (Take(46)) {
        Place("TPup", Ahead(1000), -2.5);
    }
    if (Take(51)) Place("zaraza", Ahead(1000), 3.0);
    if (Take(48)) {
        Place("signalistY", Ahead(1000), 2.0);
    } else if (Take(49)) {
        Place("signalistR", Ahead(1000), 2.0);
    } else if (Take(50)) {
        Place("signalistStop", Ahead(1000), -3.0);
    }
}

bool TracksidePlacementsPending() {
    for (int trouble : PlacingTroubles)
        if (On(trouble)) return true;
    return false;
}

void ResetTracksideEvents() {
    ObstacleX = ObstacleY = 0.0;
    TrackKinkX = TrackKinkY = 0.0;
    BadTrackElement = 0;
}
