#include "render/pending_drawing.h"

void DrawWorld(int16_t) {}
void DrawRemovalConsist() {}
void DrawOwnConsist() {}
void DrawSky(float, float, float) {}
void RenderMirrorTexture() {}
void DrawPanels() {}
void HandlePanelMouse() {}
void HandlePanelObjectMouse() {}
void DrawTrackProfile2D(int32_t, int32_t, int16_t) {}
void DrawDebugLines() {}
void DrawConsoleEditorLabel() {}
void DrawInfoWindow() {}
void DrawPanelEffects() {}
void DrawCabSmoke() {}
void DrawScreenMessageAndScore() {}
void DrawOverlayButtons() {}
void DrawLoadingProgress() {}
void DrawMousePointer() {}
void DrawNetworkLines() {}
void SaveGame() {}
void NetConnect() {}

void ResetPendingDrawing() {
    LampList = {};
    ShadowsEnabled = 1;
    PantographArcing = 0;
    WhistleZone = 0;
    MirrorTexture = 0;
    FogColor = 0xFFFFDD;
    NightStartHour = 22;
    NightEndHour = 5;
    NightFlag = 0;
    ObstacleX = ObstacleY = 0.0;
    MessageTextScale = 0.75;
    HintLine.clear();
    LineCoordinate = 0.0;
    SceneryTroubles.assign(1, TSceneryTrouble{});
    SceneryTroubleCount = 0;
    JournalDistanceOffset = 0;
    JournalLineDue = 0;
    LptPanelActive = 0;
    LptInputs = {};
    ReceiverPresent = 0;
    ReceiverReplyKind.clear();
}
