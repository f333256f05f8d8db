// The start-up the screen tests share: the real engine library, already
// loaded, started with the program's direct GL procedures, no logo, a
// process tick every 25 ms and the test's own callbacks, for a set number of
// frames. Returns when the engine has quit.
#pragma once

struct EngineRun {
    int Frames = 1;
    void (*Draw)() = nullptr;
    void (*Process)() = nullptr;
    void (*Init)() = nullptr;
    void (*Free)() = nullptr;
    int Width = 1024;
    int Height = 768;
    int Depth = 32;
    int Frequency = 60;
    // The 3D view; left as the engine has it when FarPlane is 0.
    float ViewAngle = 60.0f;
    float NearPlane = 0.1f;
    float FarPlane = 0.0f;
};

void RunEngine(const EngineRun& run);
