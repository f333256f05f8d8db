#include "tests/support/own_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

// Last: Xlib defines macros such as None and Status.
#include <X11/Xlib.h>

extern char** environ;

namespace {

// Long enough for a server starting on a machine busy with other tests.
constexpr int StartTimeoutMs = 60000;

}  // namespace

// The server picks a free display number itself and writes it to the pipe
// once it takes connections (-displayfd), so servers started side by side
// never race for a number and no connection is tried before it is ready.
// It ends when its last client goes (-terminate): a client such as the
// engine's window system, which stays connected until the process ends,
// would meet a server killed under it with a fatal error at its exit.
OwnDisplay::OwnDisplay(const std::string& screen) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        error_ = std::string("no pipe for the display's number: ") + std::strerror(errno);
        return;
    }
    ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
    const std::string numberFd = std::to_string(pipeEnds[1]);
    std::vector<std::string> words = {"Xvfb", "-displayfd", numberFd, "-screen", "0", screen, "-nolisten", "tcp",
                                      "-terminate"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The server's start-up chatter is no part of a test's output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = ::posix_spawnp(&server_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned != 0) {
        server_ = -1;
        ::close(pipeEnds[0]);
        error_ = std::string("Xvfb could not be started: ") + std::strerror(spawned);
        return;
    }

    std::string number;
    bool done = false;
    while (!done) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, StartTimeoutMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            error_ = "Xvfb gave no display number within a minute";
            break;
        }
        char c = 0;
        const ssize_t got = ::read(pipeEnds[0], &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error_ = "Xvfb ended before it gave a display number";
            break;
        }
        if (c == '\n')
            done = true;
        else if (c >= '0' && c <= '9')
            number += c;
    }
    ::close(pipeEnds[0]);
    if (done && number.empty()) error_ = "Xvfb gave an empty display number";
    const std::string name = ":" + number;
    if (error_.empty()) {
        keeper_ = XOpenDisplay(name.c_str());
        if (!keeper_) error_ = "the display " + name + " took no connection";
    }
    if (!error_.empty()) {
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        server_ = -1;
        return;
    }
    if (const char* display = std::getenv("DISPLAY")) previous_ = display;
    ::setenv("DISPLAY", name.c_str(), 1);
}

OwnDisplay::~OwnDisplay() {
    if (server_ < 0) return;
    if (previous_)
        ::setenv("DISPLAY", previous_->c_str(), 1);
    else
        ::unsetenv("DISPLAY");
    // With no one else connected the server ends now; otherwise with the
    // process. Either way it is not waited for here.
    XCloseDisplay(keeper_);
    ::waitpid(server_, nullptr, WNOHANG);
}

bool OwnDisplay::MovePointer(int x, int y) const {
    if (!keeper_) return false;
    XWarpPointer(keeper_, None, DefaultRootWindow(keeper_), 0, 0, 0, 0, x, y);
    XSync(keeper_, False);
    return true;
}
