/*
 * Works out once, when an object is added, what its name means for drawing, so the world pass
 * never compares names again. ClassifyObjectName runs three separate chains: the model rule, the
 * decoration and the lamp. Each chain returns its first match, and the chains do not affect one
 * another. A name such as "signal_line1" therefore gets both NumberPlates and LineSignal. The
 * remaining flags each come from their own name test. The helpers count characters from 1.
 */
#include "route/object_class.h"

namespace {

bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Characters first..first + length - 1 (counted from 1) are the text.
bool CharactersAre(const std::string& name, std::size_t first, const char* text) {
    std::string part(text);
    // The size test keeps compare inside the name. For example, "xtrac9" with first 2 and "trac"
    // needs 6 >= 1 + 4, then compares from index 1.
    return name.size() >= first - 1 + part.size() && name.compare(first - 1, part.size(), part) == 0;
}

// Character n (counted from 1), or 0 beyond the name.
char CharacterAt(const std::string& name, std::size_t n) { return name.size() >= n ? name[n - 1] : '\0'; }

// Order decides the result because the first matching test wins. "v_track" contains "track", so it
// is TrackPiece and never reaches the "v_" tests. "v_gr" and "v_bu" must be tested before the
// plain "v_" prefix.
ModelRule ModelRuleOf(const std::string& name) {
    if (name == "ukaz_ponab") return ModelRule::PonabBoard;
    if (Contains(name, "x100_") || Contains(name, "track")) return ModelRule::TrackPiece;
    if (name == "signalistStop") return ModelRule::SignalmanStop;
    if (name == "ks2") return ModelRule::BentMast;
    if (name == "puteec") return ModelRule::TrackWorker;
    if (Contains(name, "road_cross") || Contains(name, "road100")) return ModelRule::LevelCrossing;
    if (BeginsWith(name, "v_gr")) return ModelRule::FadingGreenery;
    if (BeginsWith(name, "v_bu")) return ModelRule::NearGreenery;
    if (BeginsWith(name, "v_")) return ModelRule::Greenery;
    if (name.size() >= 4 && CharactersAre(name, 1, "wire")) return ModelRule::Wire;
    // This is characters two to five, so any first character is allowed, as in "ptrac1". Names
    // that contain "track" were already taken at the TrackPiece test.
    if (name.size() >= 5 && CharactersAre(name, 2, "trac")) return ModelRule::TrackSide;
    // "an_p" alone is an ordinary object: the group needs a fifth character.
    if (name.size() >= 5 && CharactersAre(name, 1, "an_p")) return ModelRule::Rotor;
    return ModelRule::Default;
}

Decoration DecorationOf(const std::string& name) {
    if (name == "plate_blue") return Decoration::BluePlate;
    if (name == "stolbik") return Decoration::KilometrePost;
    if (name == "piket") return Decoration::PicketPost;
    // "sig_ukaz" gets no plates; it is flagged as RouteIndicator instead.
    if (BeginsWith(name, "sig") && name != "sig_ukaz") return Decoration::NumberPlates;
    return Decoration::None;
}

ObjectLamp LampOf(const std::string& name) {
    if (BeginsWith(name, "signal_line")) return ObjectLamp::LineSignal;
    if (BeginsWith(name, "signal_enter") || BeginsWith(name, "signal_exit")) return ObjectLamp::StationSignal;
    if (name == "sig_povt") return ObjectLamp::RepeaterSignal;
    if (name == "sig_povt_k") return ObjectLamp::CabRepeaterSignal;
    if (name == "sig_zagr") return ObjectLamp::BarrierSignal;
    return ObjectLamp::None;
}

}  // namespace

ObjectClass ClassifyObjectName(const std::string& name) {
    ObjectClass c;
    c.Known = true;
    c.Model = ModelRuleOf(name);
    c.Decor = DecorationOf(name);
    c.Lamp = LampOf(name);
    c.BigLandmark = BeginsWith(name, "big_");
    c.WhistleZone = Contains(name, "s_board") || Contains(name, "platform") || Contains(name, "road_cross");
    c.TriangleSun = BeginsWith(name, "v_");
    c.StreetLamp = name == "light";
    c.Clock = BeginsWith(name, "time");
    // This matches "_k" anywhere in the name, for example "sig_povt_k", whatever the name's other
    // rules are.
    c.PlatesSideBySide = Contains(name, "_k");
    c.RouteIndicator = name == "sig_ukaz";
    // The head lamps belong to signal names; a scenery name that happens to
    // have a "k" and a "p" in those places ("track_pole") carries none.
    bool headName = name.size() >= 7 && Contains(name, "sig_");
    // Both characters exist whenever headName holds, because headName requires at least 7
    // characters.
    char fifth = CharacterAt(name, 5), seventh = CharacterAt(name, 7);
    c.ShuntingLampHigh = headName && fifth == 'm' && seventh == 'm';
    c.ShuntingLampLow = headName && fifth == 'k' && seventh == 'm';
    c.DwarfLamp = headName && fifth == 'k' && seventh == 'p';
    return c;
}
