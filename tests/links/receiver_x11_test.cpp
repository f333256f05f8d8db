// The receiver link on the real desktop: a small window of the receiver's
// title on the X display holds the clipboard, the link takes its reply and
// leaves its own text there for the window to read.
// Google Test first: Xlib's macros (None, Status, Bool) would break its headers.
#include <gtest/gtest.h>
#include <SDL2/SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "links/receiver.h"
#include "platform/cp1251.h"
#include "program/reset.h"

namespace {

// The receiver program's stand-in: a window titled "PelqorReceiver" that owns
// the clipboard with its reply, answers requests for it, and once another
// program takes the clipboard over, reads what that program put there.
class TestReceiverWindow {
public:
    explicit TestReceiverWindow(std::string reply) : reply_(std::move(reply)) {
        thread_ = std::thread([this] { Run(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!ready_.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ~TestReceiverWindow() { Close(); }

    bool OwnsClipboard() const { return owns_.load(); }
    void Close() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }
    // What the other program left on the clipboard; empty until it has come.
    std::string ReadBack() {
        std::lock_guard lock(mutex_);
        return readBack_;
    }

private:
    void Run() {
        Display* display = XOpenDisplay(nullptr);
        if (!display) {
            ready_.store(true);
            return;
        }
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 20, 0, 0, 0);
        XStoreName(display, window, "PelqorReceiver");
        Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        Atom targets = XInternAtom(display, "TARGETS", False);
        Atom property = XInternAtom(display, "RECEIVER_TEXT", False);
        XSetSelectionOwner(display, clipboard, window, CurrentTime);
        XSync(display, False);
        owns_.store(XGetSelectionOwner(display, clipboard) == window);
        ready_.store(true);

        while (!stop_.load()) {
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == SelectionRequest) {
                    Answer(display, event.xselectionrequest, targets, utf8);
                } else if (event.type == SelectionClear) {
                    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
                } else if (event.type == SelectionNotify && event.xselection.property != None) {
                    Atom type;
                    int format;
                    unsigned long count, after;
                    unsigned char* data = nullptr;
                    XGetWindowProperty(display, window, property, 0, 65536, True, AnyPropertyType, &type, &format,
                                       &count, &after, &data);
                    if (data) {
                        std::lock_guard lock(mutex_);
                        readBack_.assign(reinterpret_cast<char*>(data), count);
                        XFree(data);
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    void Answer(Display* display, const XSelectionRequestEvent& request, Atom targets, Atom utf8) {
        XSelectionEvent notify{};
        notify.type = SelectionNotify;
        notify.display = request.display;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        notify.time = request.time;
        notify.property = None;
        if (request.target == targets) {
            Atom offered[] = {targets, utf8};
            XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(offered), 2);
            notify.property = request.property;
        } else if (request.target == utf8) {
            XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(reply_.data()), static_cast<int>(reply_.size()));
            notify.property = request.property;
        }
        XSendEvent(display, request.requestor, False, 0, reinterpret_cast<XEvent*>(&notify));
        XFlush(display);
    }

    std::string reply_;
    std::thread thread_;
    std::atomic<bool> ready_{false}, owns_{false}, stop_{false};
    std::mutex mutex_;
    std::string readBack_;
};

}  // namespace

// LeakSanitizer takes suppressions from the program itself. Only third-party
// code is named: SDL's video start connects to the session bus, and libdbus
// keeps a buffer of that connection until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace {

TEST(ReceiverOnTheDesktop, ExchangesOneTextThroughTheClipboard) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ResetAllState();

    // Without the window the clipboard is left alone.
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverPresent, 0);

    TestReceiverWindow receiver("k2=12_0.5_Скорость");
    ASSERT_TRUE(receiver.OwnsClipboard());
    ReceiverOutgoing = "wq=1_0_Ёлка"_cp;
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverPresent, 1);
    EXPECT_EQ(ReceiverReply, "k2=12_0.5_Скорость"_cp);
    EXPECT_EQ(ReceiverReplyKind, "k2");

    // The engine's event loop hands the text over when the window asks.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (receiver.ReadBack().empty() && std::chrono::steady_clock::now() < deadline) {
        SDL_PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(receiver.ReadBack(), "wq=1_0_Ёлка");

    receiver.Close();
    ExchangeWithReceiver();
    EXPECT_EQ(ReceiverPresent, 0);
    EXPECT_EQ(ReceiverReplyKind, "k2");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
