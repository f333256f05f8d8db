// The EP1M electric locomotive (type 31714): one AC section, six traction
// motors on three bogies, a microprocessor display (MSUD), automatic speed
// regulation and regenerative braking. It registers no circuit elements: its
// regulator and its logic are written in its steps. Laid out one file per
// role:
//   loading.cpp        ep1m_LoadResources, ep1m_SetReadyState and the two
//                      empty procedures
//   traction.cpp       ep1m_StepTraction, ep1m_RegulateMotor
//   input.cpp          ep1m_HandleInput
//   circuit_logic.cpp  ep1m_StepCircuitLogic, ep1m_UpdateHintLine
//   steps.cpp          ep1m_StepPneumatics, ep1m_StepFast, ep1m_StepSlow
//   display.cpp        ep1m_RenderDisplays, ep1m_DrawOverlay
//   cab_drawing.cpp    ep1m_DrawCab
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct Wheelset;

// The unit's own values (all 0 at program start).
inline float Ep1mController = 0.0f;      // -36 to 36; -4 to 4 the zero zone, traction above, braking below
inline int16_t Ep1mSpeedSetpoint = 0;    // km/h, 0 to 160 in steps of 2
inline float Ep1mCurrentLimit = 0.0f;    // A, 0 to 1200 from the controller
inline int32_t Ep1mDisplayTexture = 0;   // the MSUD's 518 x 389 render texture
inline int8_t Ep1mReverser = 0;          // -1 backward, 0 neutral, 1 forward
inline uint8_t Ep1mCompressorRun = 0;    // the governor's call for air
inline uint8_t Ep1mMainSwitch = 0;       // 1 closed
inline uint8_t Ep1mMsudScreen = 0;       // 0 dark, else 1, 3, 4, 5, 6 or 7
inline float Ep1mTractionPower = 0.0f;   // kW of the six motors, negative while regenerating

// The field ratio of each field-weakening stage 0 to 3.
inline constexpr std::array<float, 4> Ep1mFieldRatios = {0.97f, 0.70f, 0.52f, 0.43f};

// Everything the EP1M needs before the first tick, in its fixed order.
void ep1m_LoadResources();
// It has no circuit elements: nothing to build.
void ep1m_BuildSchematic();
// Running order: the front end cock closed and the hand brake off.
void ep1m_SetReadyState();
// Nothing of the unit is freed at exit.
void ep1m_FreeResources();

// Traction permission, the six motors and the power drawn (traction.cpp).
void ep1m_StepTraction();
void ep1m_RegulateMotor(uint8_t tractionPermitted, int8_t reverser, uint8_t regenerating, float currentLimit,
                        float speedSetpoint, float fieldRatio, uint8_t automatic, Wheelset& wheelset);

void ep1m_HandleInput();
void ep1m_StepCircuitLogic();
void ep1m_UpdateHintLine();
void ep1m_StepPneumatics();
void ep1m_StepFast();
void ep1m_StepSlow();
// The display into its render texture, and the overlay (display.cpp).
void ep1m_RenderDisplays();
void ep1m_DrawOverlay();
// The cab, and from outside the body, pantographs and wheelsets
// (cab_drawing.cpp).
void ep1m_DrawCab();

namespace ep1m {

// The folder of this locomotive's own models and textures:
// "data\\ep1m\\" + LocNum.
std::string LocoFolder();

void ResetState();

}  // namespace ep1m
