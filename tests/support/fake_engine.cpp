#include "tests/support/fake_engine.h"

#include <cstring>
#include <type_traits>

#include "state/quenbrix_header.h"

FakeEngineState Fake;
std::mutex FakeMutex;

namespace {

// A C string argument goes to Text, and a null gives "". If a call has several strings, the last
// one wins.
void AddArg(FakeCall& call, const char* text) {
    call.Text = text ? text : "";
}

// Numbers and enums are logged as doubles. Any other type, such as a pointer, is logged as 0.0 so
// that argument positions stay aligned.
template <typename T>
void AddArg(FakeCall& call, T value) {
    if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        call.Args.push_back(static_cast<double>(value));
    else
        call.Args.push_back(0.0);
}

// The call is built outside the lock, and the lock is held only while it is appended.
template <typename... A>
void Record(const char* name, A... args) {
    FakeCall call{name, {}, {}};
    call.Args.reserve(sizeof...(A));
    (AddArg(call, args), ...);
    std::lock_guard lock(FakeMutex);
    Fake.Calls.push_back(std::move(call));
}

int32_t NewId() {
    std::lock_guard lock(FakeMutex);
    return Fake.NextId++;
}

// Matching is exact, so case matters. A null name, or EveryFileFails being set, fails every load.
bool Fails(const char* file) {
    std::lock_guard lock(FakeMutex);
    return !file || Fake.EveryFileFails || Fake.FailingFiles.count(file) > 0;
}

int32_t NewTexture(const char* file) {
    // A failed load returns 0 without using up an id.
    if (Fails(file)) return 0;
    int32_t id = NewId();
    // The lock is taken only after NewId returns, because NewId locks the same non-recursive
    // mutex.
    std::lock_guard lock(FakeMutex);
    auto size = Fake.TextureSizes.find(file);
    if (size != Fake.TextureSizes.end())
        Fake.TextureIdSizes[id] = size->second;
    else
        Fake.TextureIdSizes[id] = Fake.TextureSizeOf ? Fake.TextureSizeOf(file) : std::make_pair(64, 64);
    return id;
}

}  // namespace

// Stand-ins with answers of their own.
namespace fake_answers {
uint8_t DLL_ver() { return Fake.Version; }
int32_t GetFPS() { return Fake.Fps; }
int32_t GetTextWidth(int32_t, const char* text, float scale) {
    // The width is characters × width per character × scale, truncated: "abc" at 8 per character
    // and scale 1.5 gives 36.
    return static_cast<int32_t>((text ? std::strlen(text) : 0) * Fake.TextWidthPerChar * scale);
}
int32_t GetTextHeight(int32_t, const char*, float scale) { return static_cast<int32_t>(Fake.TextHeight * scale); }
int32_t LoadFontFromFile(const char* file) { return Fails(file) ? 0 : NewId(); }
int32_t CreateFont3D(const char*) { return NewId(); }
int32_t LoadTextureFromFile(const char* file, int32_t, int32_t) { return NewTexture(file); }
// The id is returned through the pointer, and the result is 1 or 0 for success.
int32_t LoadTGATexture(const char* file, int32_t* idOut, int32_t) {
    int32_t id = NewTexture(file);
    if (idOut) *idOut = id;
    return id != 0;
}
void GetTextureInfo(int32_t texture, void* record24) {
    if (!record24) return;
    // The record is zeroed, then the width is written at offset 4 and the height at offset 8.
    // Texture 0 or an unknown id leaves it all zero.
    std::memset(record24, 0, 24);
    std::lock_guard lock(FakeMutex);
    auto size = Fake.TextureIdSizes.find(texture);
    if (texture == 0 || size == Fake.TextureIdSizes.end()) return;
    std::memcpy(static_cast<char*>(record24) + 4, &size->second.first, 4);
    std::memcpy(static_cast<char*>(record24) + 8, &size->second.second, 4);
}
int32_t CreateTextureToRenderIn(int32_t width, int32_t height) {
    int32_t id = NewId();
    std::lock_guard lock(FakeMutex);
    Fake.TextureIdSizes[id] = {width, height};
    return id;
}
int32_t LoadModel(const char* file, int32_t, int32_t) { return Fails(file) ? 0 : NewId(); }
uint8_t IsKeyPressed(int32_t key) {
    std::lock_guard lock(FakeMutex);
    return Fake.KeysDown.count(key) ? 1 : 0;
}
uint8_t IsLeftMouseButtonPressed() { return Fake.LeftButton; }
uint8_t IsRightMouseButtonPressed() { return Fake.RightButton; }
QbPoint GetMousePos() { return QbPoint{Fake.MouseX, Fake.MouseY}; }
int32_t MouseWheelDelta() { return Fake.WheelDelta; }
void RegProcedure(int32_t slot, QbCallback) {
    // Registrations are counted per slot, and slots outside 0 to 3 are ignored.
    if (slot >= 0 && slot < 4) Fake.RegisteredCallbacks[slot]++;
}
// The points of a polygon follow the recorded arguments: x, y of each in turn.
void DrawPolygon2D(const QbPoint2D* points, int32_t lastIndex, uint32_t, int32_t) {
    std::lock_guard lock(FakeMutex);
    // The record logged just before this answer runs is this call's own, so the points are
    // appended to it.
    if (!points || Fake.Calls.empty()) return;
    for (int32_t i = 0; i <= lastIndex; ++i) {
        Fake.Calls.back().Args.push_back(points[i].x);
        Fake.Calls.back().Args.push_back(points[i].y);
    }
}
}  // namespace fake_answers

namespace {

// Procedures without their own answer record the call and return a default.
template <typename R>
struct DefaultAnswer {
    // Numbers come back as 0 and pointers as null.
    static R Get() { return R{}; }
};
template <>
struct DefaultAnswer<void> {
    static void Get() {}
};

}  // namespace

// Every name also has a catch-all that marks "no answer of its own"; an exact
// stand-in above wins over it in overload resolution.
namespace fake_answers {
struct NoAnswer {};
// Only declared, never defined; it is used only inside decltype to detect that no specific answer
// exists.
#define QB_NO_ANSWER(ret, name, params, args) \
    template <typename... A>                  \
    NoAnswer name(A...);
QB_PROCS(QB_NO_ANSWER)
QB_GL_PROCS(QB_NO_ANSWER)
#undef QB_NO_ANSWER
}  // namespace fake_answers

namespace {

// Each stand-in records its call, then gives its own answer or the default.
#define QB_FAKE(ret, name, params, args)                                                                  \
    ret Fake_##name params {                                                                              \
        return [](auto... a) -> ret {                                                                     \
            Record(#name, a...);                                                                          \
            if constexpr (std::is_same_v<decltype(fake_answers::name(a...)), fake_answers::NoAnswer>) {   \
                return DefaultAnswer<ret>::Get();                                                         \
            } else {                                                                                      \
                return fake_answers::name(a...);                                                          \
            }                                                                                             \
        } args;                                                                                           \
    }
// Defines Fake_<name> with each procedure's own parameter list. The lambda receives the forwarded
// arguments and picks the specific answer or the default at compile time.
QB_PROCS(QB_FAKE)
QB_GL_PROCS(QB_FAKE)
#undef QB_FAKE

}  // namespace

// Fake is reset under the lock before the pointers are swapped, so the first recorded call lands
// in an empty log.
void InstallFakeEngine() {
    {
        std::lock_guard lock(FakeMutex);
        Fake = FakeEngineState();
    }
#define QB_INSTALL(ret, name, params, args) qb::name = Fake_##name;
    QB_PROCS(QB_INSTALL)
    QB_GL_PROCS(QB_INSTALL)
#undef QB_INSTALL
}

// Returns a copy, so the log can keep changing after the lock is released.
std::vector<std::string> FakeCallNames() {
    std::lock_guard lock(FakeMutex);
    std::vector<std::string> names;
    for (const auto& call : Fake.Calls) names.push_back(call.Name);
    return names;
}

std::vector<FakeCall> FakeCallsOf(const std::string& name) {
    std::lock_guard lock(FakeMutex);
    std::vector<FakeCall> calls;
    for (const auto& call : Fake.Calls)
        if (call.Name == name) calls.push_back(call);
    return calls;
}

// Walks the log with a stack of groups opened by BeginObj3D and closed by EndObj3D; a close with
// no open group is ignored. For each DrawModel of the model, it returns the calls logged before it
// in the innermost group, or in every enclosing group when withParents is set.
std::vector<std::vector<FakeCall>> FakeFramesOfDraws(int32_t model, bool withParents) {
    std::lock_guard lock(FakeMutex);
    std::vector<std::vector<FakeCall>> open(1), frames;
    for (const auto& call : Fake.Calls) {
        if (call.Name == "BeginObj3D") {
            open.emplace_back();
        } else if (call.Name == "EndObj3D") {
            if (open.size() > 1) open.pop_back();
        } else if (call.Name == "DrawModel" && !call.Args.empty() && call.Args[0] == model) {
            std::vector<FakeCall> frame;
            for (std::size_t k = withParents ? 0 : open.size() - 1; k < open.size(); ++k)
                frame.insert(frame.end(), open[k].begin(), open[k].end());
            frames.push_back(std::move(frame));
            // The draw joins its group, so a later draw of the model in the same group sees it in
            // its frame.
            open.back().push_back(call);
        } else {
            open.back().push_back(call);
        }
    }
    return frames;
}

std::vector<FakeCall> CallsNamed(const std::vector<FakeCall>& frame, const std::string& name) {
    std::vector<FakeCall> calls;
    for (const auto& call : frame)
        if (call.Name == name) calls.push_back(call);
    return calls;
}

// Only the log is cleared. Ids, failing files and sizes stay as they were.
void ClearFakeCalls() {
    std::lock_guard lock(FakeMutex);
    Fake.Calls.clear();
}
