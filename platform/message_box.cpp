/*
 * Shows an error message through the sink tests install, or else converts it to UTF-8 and shows it
 * in an SDL box or on standard error.
 */
#include "platform/message_box.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cp1251.h"

namespace {
std::function<void(const std::string&, const std::string&)> Sink;
}

void SetErrorBoxSink(std::function<void(const std::string&, const std::string&)> sink) {
    Sink = std::move(sink);
}

void ShowErrorBox(const std::string& caption, const std::string& text) {
    if (Sink) {
        Sink(caption, text);
        return;
    }
    std::string utf8Caption = Cp1251ToUtf8(caption);
    std::string utf8Text = Cp1251ToUtf8(text);
    // A lone CR in a message reads as a line break in a box; a terminal wants LF.
    for (char& c : utf8Text) {
        if (c == '\r') c = '\n';
    }
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    bool shown = false;
    // An empty DISPLAY or WAYLAND_DISPLAY counts as no display, and a box SDL fails to show falls
    // back to standard error.
    if ((display && *display) || (wayland && *wayland)) {
        shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0;
    }
    if (!shown) std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}
