// A fake engine for tests: every procedure of the engine table is replaced by
// a stand-in that records its call, so drawing and input code can be tested
// by the calls it makes, without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

struct FakeCall {
    std::string Name;
    // Numbers in order; pointers count as 0. A polygon's points follow its
    // arguments, x and y of each in turn.
    std::vector<double> Args;
    std::string Text;          // the text argument, if any
};

struct FakeEngineState {
    std::vector<FakeCall> Calls;

    // Answers of the stand-ins.
    uint8_t Version = 2;
    int32_t Fps = 60;
    int32_t TextWidthPerChar = 8;  // GetTextWidth = characters * this * scale
    int32_t TextHeight = 16;       // GetTextHeight = this * scale
    std::set<int32_t> KeysDown;    // virtual-key codes held
    bool LeftButton = false;
    bool RightButton = false;
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    int32_t WheelDelta = 0;
    // Files that fail to load (exact names as passed).
    std::set<std::string> FailingFiles;
    bool EveryFileFails = false;  // as if no asset were there at all
    // Texture sizes by file name; textures not listed are 64 x 64, or, when
    // set, of the size this gives for the file (a drive that clicks on the
    // panels reads the real pictures' sizes).
    std::map<std::string, std::pair<int32_t, int32_t>> TextureSizes;
    std::function<std::pair<int32_t, int32_t>(const std::string& file)> TextureSizeOf = nullptr;

    // Ids handed out so far, and the size of each texture id.
    int32_t NextId = 1;
    std::map<int32_t, std::pair<int32_t, int32_t>> TextureIdSizes;
    int32_t RegisteredCallbacks[4] = {0, 0, 0, 0};
};

extern FakeEngineState Fake;
extern std::mutex FakeMutex;

// Points every entry of the engine table at the stand-ins and clears the fake's state.
void InstallFakeEngine();

// The names of the recorded calls, in order.
std::vector<std::string> FakeCallNames();
// The recorded calls of one procedure.
std::vector<FakeCall> FakeCallsOf(const std::string& name);
void ClearFakeCalls();

// For each draw of a model, in order: the calls made in its frame before it
// (since the innermost open BeginObj3D, or with the frames around it too), so
// a test reads the pose the model was drawn at. Draws of other models count
// as calls of the frame they were made in.
std::vector<std::vector<FakeCall>> FakeFramesOfDraws(int32_t model, bool withParents = false);
// The calls of one procedure within such a frame.
std::vector<FakeCall> CallsNamed(const std::vector<FakeCall>& frame, const std::string& name);
