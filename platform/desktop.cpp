#include "platform/desktop.h"

#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Windows of a window manager's frames sit one level below the top: the
// search goes that deep and no deeper.
constexpr int SearchDepth = 2;
// A display that could not be opened is tried again after this many looks.
constexpr int DisplayRetryLooks = 50;

int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

class XDesktop final : public DesktopServices {
public:
    ~XDesktop() override {
        if (display_) XCloseDisplay(display_);
    }

    bool WindowExists(const std::string& title) override {
        if (!OpenDisplay()) return false;
        // Windows come and go between the listing and the look at their
        // names; the errors that causes are no fault here.
        XErrorHandler previous = XSetErrorHandler(IgnoreXError);
        bool found = (last_ != 0 && HasTitle(last_, title)) ||
                     Search(DefaultRootWindow(display_), title, SearchDepth);
        if (!found) last_ = 0;
        XSync(display_, False);
        XSetErrorHandler(previous);
        return found;
    }

    // The engine's window system owns the clipboard: without it there is no
    // clipboard to open.
    bool OpenClipboard() override { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

    bool ReadClipboardText(std::string& utf8) override {
        utf8.clear();
        // No text on the clipboard (a picture, nothing) reads as "".
        char* text = SDL_GetClipboardText();
        if (!text) return false;
        utf8 = text;
        SDL_free(text);
        return true;
    }

    bool WriteClipboardText(const std::string& utf8) override { return SDL_SetClipboardText(utf8.c_str()) == 0; }

    void CloseClipboard() override {}

private:
    bool OpenDisplay() {
        if (display_) return true;
        if (retryIn_ > 0) {
            --retryIn_;
            return false;
        }
        display_ = std::getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
        if (!display_) retryIn_ = DisplayRetryLooks;
        return display_ != nullptr;
    }

    bool HasTitle(Window window, const std::string& title) {
        char* name = nullptr;
        bool same = false;
        if (XFetchName(display_, window, &name) && name) {
            same = title == name;
            XFree(name);
        }
        if (same) return true;
        // Newer programs name their windows in UTF-8 only.
        Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
        Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, netName, 0, 256, False, utf8, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            same = type == utf8 && format == 8 && title == std::string(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return same;
    }

    bool Search(Window parent, const std::string& title, int depth) {
        Window root, parentOfParent;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display_, parent, &root, &parentOfParent, &children, &count)) return false;
        std::vector<Window> list(count);
        if (count) std::copy_n(children, count, list.begin());
        if (children) XFree(children);
        for (Window child : list) {
            if (HasTitle(child, title)) {
                last_ = child;
                return true;
            }
        }
        if (depth > 1)
            for (Window child : list)
                if (Search(child, title, depth - 1)) return true;
        return false;
    }

    Display* display_ = nullptr;
    Window last_ = 0;
    int retryIn_ = 0;
};

}  // namespace

DesktopServices& SystemDesktop() {
    static XDesktop desktop;
    return desktop;
}
