// A virtual X display of a test's own, for the scenes that rest the mouse
// somewhere. On a display shared with other tests the pointer is shared too:
// another test's window opening or closing over this one sends it a motion
// to wherever the pointer stands, and another test's warp moves the pointer
// itself, so a mouse put at a corner could be gone before the frame that
// shows what it points at.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

class OwnDisplay {
public:
    // Starts a virtual display of the given screen ("WIDTHxHEIGHTxDEPTH")
    // and points DISPLAY at it until the object is gone; the engine must be
    // started after this (it opens the display named then). The display
    // ends with its last connection: the engine keeps its own open until
    // the process ends, so the display outlives the object then.
    explicit OwnDisplay(const std::string& screen = "1280x1024x24");
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // Empty while the display runs; otherwise why it does not.
    const std::string& Error() const { return error_; }
    // Moves the display's pointer to (x, y) on its screen, as another
    // program on the display would; false when it could not.
    bool MovePointer(int x, int y) const;

private:
    pid_t server_ = -1;
    // A connection of the object's own, which keeps the display up while
    // the object stands and no one else is connected.
    struct _XDisplay* keeper_ = nullptr;
    std::string error_;
    std::optional<std::string> previous_;  // DISPLAY as it was
};
