// The console: opened and closed with the key left of "1" (the grave/tilde
// key, whatever the layout). While it is open, typed text collects in its
// input line; Enter runs the line in the next process tick.
#include <atomic>

#include "engine/console_commands.h"
#include "engine/internal.h"
#include "engine/quenbrix.h"
#include "platform/cp1251.h"

namespace {

qbe::ConsoleCommands Commands;
bool Created = false;
int32_t ConsoleFont = 0;
float ConsoleScale = 0.6f;
std::atomic<bool> Open{false};

// The line being typed, and what was typed since the last process tick:
// characters, with Backspace and Enter as their control codes.
std::string Typed;
std::string PendingKeys;
constexpr char BackspaceKey = '\b';
constexpr char EnterKey = '\r';
constexpr std::size_t MaxTyped = 120;
constexpr std::size_t MaxPendingKeys = 256;

void QueueKey(char key) {
    if (PendingKeys.size() < MaxPendingKeys) PendingKeys += key;
}

// The toggle key types its own character on most layouts; it never belongs in the line.
bool IsToggleCharacter(unsigned char c) {
    static const std::string ToggleCharacters = "`~" + "ёЁ"_cp;
    return ToggleCharacters.find(char(c)) != std::string::npos;
}

}  // namespace

namespace qbe {

void HandleConsoleEvent(const SDL_Event& event) {
    if (!Created) return;
    if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_GRAVE) {
        if (!event.key.repeat) Open = !Open.load();
        return;
    }
    if (!Open) return;
    if (event.type == SDL_KEYDOWN) {
        SDL_Scancode key = event.key.keysym.scancode;
        if (key == SDL_SCANCODE_BACKSPACE) QueueKey(BackspaceKey);
        if (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER) QueueKey(EnterKey);
    } else if (event.type == SDL_TEXTINPUT) {
        for (unsigned char c : Utf8ToCp1251(event.text.text)) {
            if (c >= 0x20 && c != 0x7F && !IsToggleCharacter(c)) QueueKey(char(c));
        }
    }
}

bool ConsoleTakesKeys() {
    return Open;
}

void ReleaseConsole() {
    Commands.Clear();
    Created = false;
    Open = false;
    ConsoleFont = 0;
    Typed.clear();
    PendingKeys.clear();
}

}  // namespace qbe

extern "C" {

// The third argument has no meaning in our engine.
QB_EXPORT void CreateConsole(int32_t font, float scale, int32_t flags) {
    (void)flags;
    Created = true;
    ConsoleFont = font;
    ConsoleScale = scale > 0.0f ? scale : 0.6f;
}

QB_EXPORT void RegisterCommandProcedure(const char* name, QbCommandProc procedure) {
    if (name) Commands.RegisterProcedure(name, procedure);
}

QB_EXPORT void RegisterCommandValue(const char* name, void* variable, int32_t kind, double maxValue,
                                    double minValue) {
    if (name) Commands.RegisterValue(name, variable, kind, maxValue, minValue);
}

QB_EXPORT void AddStringToConsole(const char* text) {
    if (text) Commands.AddLine(text);
}

QB_EXPORT void ProcessConsole(void) {
    std::string keys;
    keys.swap(PendingKeys);
    for (char key : keys) {
        if (key == BackspaceKey) {
            if (!Typed.empty()) Typed.pop_back();
        } else if (key == EnterKey) {
            std::string line;
            line.swap(Typed);
            Commands.Run(line);
        } else if (Typed.size() < MaxTyped) {
            Typed += key;
        }
    }
}

// The upper half of the screen: the newest lines above the input line.
QB_EXPORT void DrawConsole(void) {
    if (!qbe::ContextReady || !Created || !Open) return;
    const bool wrap = !qbe::In2D;
    if (wrap) Begin2D();
    const float height = float(qbe::ScreenHeight) / 2;
    DrawRectangle2D(0, 0, float(qbe::ScreenWidth), height, 0x000000, 190, 1);
    DrawLine2D(0, height, float(qbe::ScreenWidth), height, 0x00C0FF, 255, 1.0f, 0);
    const float lineHeight = float(std::max(GetTextHeight(ConsoleFont, "", ConsoleScale), 1));
    float y = height - lineHeight - 4;
    std::string input = "> " + Typed + "_";
    DrawText2D(ConsoleFont, 6, y, input.c_str(), 0x80FFFF, 255, ConsoleScale);
    const auto& lines = Commands.Lines();
    for (auto line = lines.rbegin(); line != lines.rend() && y - lineHeight >= 0; ++line) {
        y -= lineHeight;
        DrawText2D(ConsoleFont, 6, y, line->c_str(), 0xE0E0E0, 255, ConsoleScale);
    }
    if (wrap) End2D();
}

}  // extern "C"
