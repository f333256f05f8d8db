// What the real engine is asked to draw, noted beside it: stand-ins put in
// front of the loaded library's procedures in the engine table note the
// models the vehicle's cab drawing draws (with GL's matrix at each) and the
// texts drawn on the screen, and hand every call on unchanged. The screen run
// checks the seat view with them; the program never takes this path.
#pragma once

#include <string>
#include <vector>

#include "tests/support/seat_view.h"

struct ModelDraw {
    std::string File;    // as the program named it when it loaded the model
    GlMatrix ModelView;  // at the draw: from the model's frame to the eye
};

struct FrameRecord {
    bool CabDrawn = false;
    GlMatrix Camera = IdentityMatrix();  // from the world to the eye, as the cab drawing found it
    std::vector<ModelDraw> CabModels;
    // The texts of the screen's 2D pass (not those drawn into a display's
    // picture), measured by the engine that draws them.
    std::vector<TextBox> Texts;
};

// Puts the stand-ins in front of the procedures LoadEngine has just bound;
// the models loaded from then on are known by their files.
void RecordBesideEngine();

// Notes the frame drawn from now until TakeFrameRecord.
void StartFrameRecord();
FrameRecord TakeFrameRecord();

// Leaves the vehicle's cab out of the frames drawn until ShowCab (and what it
// draws first to hide the world behind its walls): the same camera sees the
// world alone.
void HideCab();
void ShowCab();

// The eight corners of the box round a model file's vertices, in the model's
// frame; none when the file cannot be read. Files are read once.
std::vector<Point3> ModelCorners(const std::string& file);

// The file's name without its folders, in lower case ("Data\loc\x\Cab.vkx"
// gives "cab.vkx").
std::string ModelFileName(const std::string& file);
