// What the receiver link needs of the desktop: whether a window with a given
// title exists, and the system clipboard's plain text. The real one looks at
// the X display's windows and uses the engine's clipboard; tests put a fake
// in its place.
#pragma once

#include <string>

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // True when a top-level window with exactly this title exists.
    virtual bool WindowExists(const std::string& title) = 0;
    // Takes the clipboard for one exchange; false when it cannot be had now.
    virtual bool OpenClipboard() = 0;
    // The clipboard's text in UTF-8, empty when it holds no text; false on
    // a failure.
    virtual bool ReadClipboardText(std::string& utf8) = 0;
    // Replaces the clipboard's content by the text; false on a failure.
    virtual bool WriteClipboardText(const std::string& utf8) = 0;
    virtual void CloseClipboard() = 0;
};

// The X display's windows and the clipboard of the engine's window system.
DesktopServices& SystemDesktop();
