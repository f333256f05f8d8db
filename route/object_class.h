// What a route object's name tells the world drawing. Objects are told apart
// only by their names ("platform", "v_gr...", "sig_povt"); the name is read
// once, when the object is added, and the world pass then works from these
// few bytes instead of comparing texts for every object in every frame.
#pragma once

#include <cstdint>
#include <string>

// Which model rule draws the object (the first rule whose name test matches).
enum class ModelRule : uint8_t {
    Default,        // LOD model beyond 300 m, frame 1
    PonabBoard,     // "ukaz_ponab": frame from its trouble
    TrackPiece,     // "x100_", "track": hidden beyond 700 m, branch frame
    SignalmanStop,  // "signalistStop": animated
    BentMast,       // "ks2": frame from its trouble
    TrackWorker,    // "puteec": frame 1 while the train sounds
    LevelCrossing,  // "road_cross", "road100": with the crossing car
    FadingGreenery, // "v_gr": hidden beyond 400 m, fading from 300 m, sways
    NearGreenery,   // "v_bu": hidden beyond 400 m, sways
    Greenery,       // other "v_": sways while the train is slow
    Wire,           // "wire...": hidden beyond 250 m
    TrackSide,      // "?trac...": hidden beyond 500 m
    Rotor,          // "an_p" and more: the turning group
};

// Texts and plates drawn on top of the model.
enum class Decoration : uint8_t {
    None,
    BluePlate,       // "plate_blue": its label in white
    KilometrePost,   // "stolbik": its label and the next number
    PicketPost,      // "piket": the same, low down
    NumberPlates,    // "sig..." (not "sig_ukaz"): a plate for each label character
};

// The lamp a world object carries (second lamp step; the route indicator
// comes first).
enum class ObjectLamp : uint8_t {
    None,
    LineSignal,        // "signal_line...": the code of the signal ahead at 5.13 m
    StationSignal,     // "signal_enter...", "signal_exit...": at 6.4 m
    RepeaterSignal,    // "sig_povt": green while the named signal ahead is open
    CabRepeaterSignal, // "sig_povt_k": green while the track code allows
    BarrierSignal,     // "sig_zagr": red while its trouble is on
};

struct ObjectClass {
    bool Known = false;  // false until the name has been read
    ModelRule Model = ModelRule::Default;
    Decoration Decor = Decoration::None;
    ObjectLamp Lamp = ObjectLamp::None;
    bool BigLandmark = false;      // "big_": drawn up to 2000 m
    bool WhistleZone = false;      // "s_board", "platform", "road_cross"
    bool TriangleSun = false;      // "v_": lit by the fixed three suns
    bool StreetLamp = false;       // exactly "light": a night lamp
    bool Clock = false;            // "time...": shows the time
    bool PlatesSideBySide = false; // number plates of a "_k" dwarf signal
    bool RouteIndicator = false;   // exactly "sig_ukaz"
    // Lamps of the shunting and dwarf heads ("sig_" names, 7 characters or
    // more): "??? ?m?m" white or blue up high, "????k?m" the same low down,
    // "????k?p" the low lamp of the signal ahead.
    bool ShuntingLampHigh = false;
    bool ShuntingLampLow = false;
    bool DwarfLamp = false;
};

ObjectClass ClassifyObjectName(const std::string& name);
