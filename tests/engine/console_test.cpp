/*
 * Exercises the console command table and the engine's console. qbe::ConsoleCommands tests check
 * that typed lines set registered values only when they parse and fit the range, that each value
 * type is written at its own width, that procedures run, and that the line buffer is capped. Guard
 * bytes set to 0xAA around every target catch writes wider than the value. The engine test feeds
 * SDL key and text events frame by frame through RunEngine and checks the value, the quit, the key
 * capture and the drawn panel.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/console_commands.h"
#include "state/quenbrix_header.h"
#include "tests/engine/harness.h"

namespace {

int CommandCalls = 0;
void CountCall() {
    ++CommandCalls;
}

// A 16-bit value with guard bytes on both sides.
struct Guarded {
    unsigned char Before[4];
    int16_t Value;
    unsigned char After[4];
};

Guarded FreshGuarded() {
    Guarded g;
    std::memset(&g, 0xAA, sizeof g);
    g.Value = 3;
    return g;
}

bool GuardsIntact(const Guarded& g) {
    for (unsigned char b : g.Before) {
        if (b != 0xAA) return false;
    }
    for (unsigned char b : g.After) {
        if (b != 0xAA) return false;
    }
    return true;
}

}  // namespace

TEST(ConsoleCommands, ASixteenBitValueTakesOnlyWholeNumbersInItsRange) {
    qbe::ConsoleCommands console;
    Guarded g = FreshGuarded();
    console.RegisterValue("speed", &g.Value, QbInt16, 10, 0);
    struct Step {
        const char* typed;
        int16_t want;
        const char* answer;
    } steps[] = {
        {"speed 11", 3, "speed: 11 is outside 0..10"},
        {"speed -1", 3, "speed: -1 is outside 0..10"},
        {"speed 7", 7, "speed = 7"},
        {"SPEED 10", 10, "speed = 10"},
        {"speed 2.5", 10, "speed: \"2.5\" is not a whole number"},
        {"speed abc", 10, "speed: \"abc\" is not a whole number"},
        {"speed +0", 0, "speed = 0"},
        {"speed", 0, "speed = 0"},
    };
    for (const Step& s : steps) {
        console.Run(s.typed);
        EXPECT_EQ(g.Value, s.want) << s.typed;
        EXPECT_EQ(console.Lines().back(), s.answer) << s.typed;
        EXPECT_TRUE(GuardsIntact(g)) << s.typed;
    }
}

TEST(ConsoleCommands, EachKindIsWrittenAtItsOwnWidth) {
    struct Case {
        const char* name;
        int32_t kind;
        double max, min;
        const char* typed;
        std::size_t width;
        double want;
    } cases[] = {
        {"8-bit", QbInt8, 100, -100, "v -5", 1, -5},
        {"unsigned 8-bit", QbUInt8, 255, 0, "v 200", 1, 200},
        {"8-bit range clipped to what it holds", QbInt8, 1000, 0, "v 127", 1, 127},
        {"16-bit", QbInt16, 2000, -2000, "v -1999", 2, -1999},
        {"unsigned 16-bit", QbUInt16, 60000, 0, "v 60000", 2, 60000},
        {"32-bit", QbInt32, 9900000, 0, "v 9900000", 4, 9900000},
        {"float", QbFloat, 10, -10, "v 2.5", 4, 2.5},
        {"double", QbDouble, 1e9, 0, "v 123456.25", 8, 123456.25},
    };
    for (const Case& c : cases) {
        // The value sits at offset 4 of 16 bytes, so bytes on both sides show whether more than
        // its width was written.
        unsigned char memory[16];
        std::memset(memory, 0xAA, sizeof memory);
        qbe::ConsoleCommands console;
        console.RegisterValue("v", memory + 4, c.kind, c.max, c.min);
        console.Run(c.typed);
        double got = 0;
        // Each kind is read back at its own width; the double case is the default branch.
        switch (c.kind) {
            case QbInt8: got = int8_t(memory[4]); break;
            case QbUInt8: got = memory[4]; break;
            case QbInt16: { int16_t v; std::memcpy(&v, memory + 4, 2); got = v; break; }
            case QbUInt16: { uint16_t v; std::memcpy(&v, memory + 4, 2); got = v; break; }
            case QbInt32: { int32_t v; std::memcpy(&v, memory + 4, 4); got = v; break; }
            case QbFloat: { float v; std::memcpy(&v, memory + 4, 4); got = v; break; }
            default: { double v; std::memcpy(&v, memory + 4, 8); got = v; break; }
        }
        EXPECT_EQ(got, c.want) << c.name;
        for (std::size_t i = 0; i < sizeof memory; ++i) {
            if (i < 4 || i >= 4 + c.width) {
                EXPECT_EQ(memory[i], 0xAA) << c.name << " byte " << i;
            }
        }
    }
    unsigned char small[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    qbe::ConsoleCommands console;
    // The range asks for up to 1000, but an 8-bit signed target holds only up to 127, so 200 is
    // rejected and the byte stays as it was.
    console.RegisterValue("v", small + 1, QbInt8, 1000, 0);
    console.Run("v 200");
    EXPECT_EQ(small[1], 0xAA) << "200 does not fit 8 signed bits";
}

TEST(ConsoleCommands, CommandsRunAndUnknownNamesAreAnswered) {
    qbe::ConsoleCommands console;
    CommandCalls = 0;
    console.RegisterProcedure("quit", CountCall);
    // Surrounding spaces are trimmed and the name matches in any case. "Quit now" still runs the
    // procedure because words after the name are ignored.
    console.Run("  quit  ");
    console.Run("Quit now");
    EXPECT_EQ(CommandCalls, 2);
    console.Run("jump 5");
    EXPECT_EQ(console.Lines().back(), "Unknown command: jump");
    // Each typed line is echoed with "> " before the answer.
    EXPECT_EQ(console.Lines()[console.Lines().size() - 2], "> jump 5");
    // 500 lines of 1000 characters overflow the buffer, so it keeps MaxLines lines and cuts each
    // one to MaxLineLength.
    for (int i = 0; i < 500; ++i) console.AddLine(std::string(1000, 'x'));
    EXPECT_EQ(console.Lines().size(), qbe::ConsoleCommands::MaxLines);
    EXPECT_EQ(console.Lines().back().size(), qbe::ConsoleCommands::MaxLineLength);
}

namespace {

// The event carries only a scancode and the pressed state.
void PushKeyDown(SDL_Scancode scancode) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

void PushText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event is zero-filled and at most size − 1 bytes are copied, so the text always ends in a
    // zero.
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
}

// The console takes text as a line only when Return follows it.
void Type(const char* line) {
    PushText(line);
    PushKeyDown(SDL_SCANCODE_RETURN);
}

}  // namespace

TEST(EngineConsole, TypedLinesSetValuesAndQuitEndsTheLoop) {
    ASSERT_TRUE(LoadRealEngine());
    Guarded g = FreshGuarded();
    std::size_t frame = 0;
    int framesDrawn = 0;
    Pixel panel{}, belowPanel{};
    int heldWhileOpen = -1;
    // steps[frame] runs during frame frame's drawing, so its events are handled on later frames.
    // Frame 0 types while the console is closed. Frame 1 opens it and types an out-of-range 11.
    // Frame 2 sets 7 and presses S. Frame 3 checks S was not seen as held and quits.
    const std::vector<std::function<void()>> steps = {
        [] { Type("speed 5"); },  // the console is closed: nothing happens
        [] {
            PushKeyDown(SDL_SCANCODE_GRAVE);
            PushText("`");  // the toggle key's own character stays out of the line
            Type("speed 11");
        },
        [&] {
            Type("speed 7");
            PushKeyDown(SDL_SCANCODE_S);
        },
        [&] {
            heldWhileOpen = qb::IsKeyPressed('S');
            Type("quit");
        },
    };
    RunEngine({[&] {
                   // The first callback creates the console and registers the quit procedure and
                   // the speed value on the guarded field.
                   qb::CreateConsole(qb::LoadFontFromFile("data\\font.wpz"), 0.6f, 0);
                   qb::RegisterCommandProcedure("quit", qb::QuitEngine);
                   qb::RegisterCommandValue("speed", &g.Value, QbInt16, 10, 0);
               },
               [&] { qb::ProcessConsole(); },
               [&] {
                   ++framesDrawn;
                   qb::Begin2D();
                   // The whole 320 × 240 screen is first filled white, so a darker pixel at (300,
                   // 10) can only come from the console panel, while (300, 200) below it stays
                   // white.
                   qb::DrawRectangle2D(0, 0, 320, 240, 0xFFFFFF, 255, 1);
                   qb::End2D();
                   qb::DrawConsole();
                   panel = ReadPixel(300, 10);
                   belowPanel = ReadPixel(300, 200);
                   if (frame < steps.size()) steps[frame]();
                   ++frame;
               },
               nullptr},
              1000);
    EXPECT_EQ(g.Value, 7);
    EXPECT_TRUE(GuardsIntact(g));
    EXPECT_LT(framesDrawn, 1000) << "\"quit\" ended the loop";
    EXPECT_EQ(heldWhileOpen, 0) << "keys typed into the console drive nothing";
    // The open console darkens the upper half of the screen only.
    EXPECT_LT(panel.R, 100);
    EXPECT_EQ(belowPanel.R, 255);
}
