// The train, clock and view values that the process tick and the
// initialisation own and that nearly every unit reads: speed and forces,
// train make-up, position on the route, the step-request bytes of the
// simulation thread, the pause state and the view.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

// Train make-up (set at initialisation from the settings).
inline uint8_t Freight = 0;
inline int32_t weight = 0;          // t, console value "weight"
inline int16_t WagonMass = 0;       // t
inline float WagonLength = 0.0f;    // m
inline float SectionLength = 0.0f;  // m
inline int32_t SectionMass = 0;     // t
inline uint8_t KlubFitted = 0;
inline uint8_t Klub2Fitted = 0;
inline uint8_t WagonsCoupled = 1;
inline uint8_t LocoReversed = 0;

// Fonts.
inline int32_t MainFont = 0;
inline int32_t Font3D = 0;

// Position on the route: the driven track (Route, in state/settings.h), its
// direction (+1 on track 1, -1 on track 2), the element under section 1 and
// the element under the last car.
inline int8_t RouteDirection = 1;
inline int32_t CurrentTrackElement = 1;
inline int32_t TailTrackElement = 1;

// Speed, signed and absolute.
inline double TrainSpeedMs = 0.0;
inline double TrainSpeedAbsMs = 0.0;
inline double TrainSpeedKmh = 0.0;
inline double TrainSpeedAbsKmh = 0.0;
inline double TickDistance = 0.0;  // m per tick
inline double Odometer = 0.0;      // m
inline double Acceleration = 0.0;  // m/s2

// Forces in kN.
inline double LocoTractionForce = 0.0;
inline double LocoBrakeForce = 0.0;
inline double WagonsGradeForce = 0.0;
inline double LocoResistanceForce = 0.0;
inline double WagonsResistanceForce = 0.0;
inline double LocoGradeForce = 0.0;
inline double WagonsBrakeForce = 0.0;
inline double LocoNetForce = 0.0;
inline double WagonsNetForce = 0.0;

inline float CouplerSlack = 0.0f;
inline float CouplerSlackMax = 0.0f;
inline float CouplingDistance = 0.0f;
inline double ConditionedWagonShare = 0.0;

inline float CrashLevel = 0.0f;  // 0..1, 1 = crashed
inline float LastCrashLevel = 0.0f;
inline uint8_t LastWagonDerailed = 0;
inline uint8_t WagonsUncoupled = 0;

// Tick counters.
inline int32_t TickInSecond = 0;
inline int32_t TenthTickCounter = 0;
inline int32_t SecondTickCounter = 0;
inline int32_t FiveSecondTickCounter = 0;
inline float AnimationPhase = 0.0f;
inline int32_t ModelAnimationFrame = 0;  // 0..8
inline float AnimationFrameFactor = 100.0f;
inline int32_t FramesPerSecond = 0;

// Clock texts, two digits each.
inline std::string HourText, MinuteText, SecondText;

// Smoothed values the cab drawing shows.
inline double CabHeading = 0.0;  // degrees
inline double CabPitch = 0.0;    // radians
inline double LocoBrakeHandleDrawPos = 0.0;
inline double TrainBrakeHandleDrawPos = 0.0;
inline double HeadlightBrightness = 0.0;
inline double CabAccelPitch = 0.0;

// What the driven vehicle's cab and overlay drawings keep from frame to frame:
// the smoothed angles and brightnesses of its needles, handles and lamps, one
// slot per smoothed part. Slot 0 is the cab lamp's level, which the vehicle's
// fast step sets (CabLampLevel); the other slots are the drawing's own and
// start at 0. One store under both names the vehicles use.
constexpr int CabDrawnValueCount = 38;
inline std::array<double, CabDrawnValueCount> CabDrawnValues{};
inline std::array<double, CabDrawnValueCount>& CabAnimValues = CabDrawnValues;
constexpr int CabLampLevelSlot = 0;
// Moves a kept drawn value towards its target once per frame: at a rate above
// 25 (a slow frame rate) it jumps there, otherwise it moves by
// (target - value) * rate / TicksPerSecond, without an overshoot test.
void SmoothCabValue(double& value, double target, double rate);

// Which equipment the driven vehicle carries where one type comes in two
// builds (its loader sets it from LocNum before anything is registered).
inline uint8_t LocoEquipmentVariant = 0;

inline int32_t Perestuk = 0;
inline int16_t RailLength = 25;  // m
inline int16_t RainIntensity = 0;
// The screen message and its alpha (shown while 0 < alpha < 255).
inline std::string ScreenMessage;
inline int16_t ScreenMessageAlpha = 0;
inline int16_t HornRange = 0;
inline double EptCurrent = 0.0;
// kV at the locomotive: 27.5 on alternating-current track, 3.3 on direct
// current, 0 without a contact line. Set by the once-per-second step.
inline double CatenaryVoltage = 0.0;
inline double ControlVoltage = 0.0;
inline int16_t MouseCoordinateSum = 0;
inline int16_t CursorAlpha = 0;
// The rain the weather asks for; RainIntensity follows it a unit at a time.
inline int16_t RainTarget = 0;
// 1 by night: from NightStartHour to NightEndHour (set once a second).
inline uint8_t NightFlag = 0;

// Set by the driven vehicle's logic, read by the tick and the drawing.
inline uint8_t WhistleOn = 0;  // 1 while the whistle sounds
inline uint8_t HornOn = 0;     // 1 while the horn sounds
inline double HeadlightLevel = 0.0;
inline double BatteryCharging = 0.0;  // 1 while the charging circuit feeds the control line
// The catenary's sag under the locomotive's load: the line voltage is the
// catenary voltage times this factor (1 unloaded).
inline float CatenaryVoltageFactor = 1.0f;
// The cab's own lamp: where it hangs (m in the cab's frame), its colour
// (0xRRGGBB) and its level, 0 when dark.
inline float CabLampX = 0.0f, CabLampY = 0.0f, CabLampZ = 0.0f;
inline uint32_t CabLampColour = 0;
// Slot 0 of the smoothed cab values: one store for the lamp's level.
inline double& CabLampLevel = CabDrawnValues[CabLampLevelSlot];
// 1 while the machine-room lighting is on.
inline uint8_t MachineRoomLightOn = 0;
// The passenger doors of each side: 1 closed, 0 open. Vehicles without doors
// leave both open, so a stop counts as made once the train stands.
inline uint8_t DoorsClosedSide1 = 0;
inline uint8_t DoorsClosedSide2 = 0;

// The driver's score: kept by the driving evaluation, restored by the saved
// game, shown by the HUD and written by the trip recording.
inline int32_t DriverScore = 0;

// Pause: 0 running, 1 pause menu shown, 2 quitting.
inline std::atomic<uint8_t> PauseState{0};

// Step requests of the simulation thread: 0 requested, 1 running, 2 done.
inline std::atomic<uint8_t> StepRequestA{0};  // 1 Hz
inline std::atomic<uint8_t> StepRequestB{0};  // 10 Hz
inline std::atomic<uint8_t> StepRequestC{0};  // 40 Hz
// 1 while the circuit step is not running; schematic colours, display
// textures and needles that follow circuit marks move only then.
inline std::atomic<uint8_t> CircuitsIdle{1};
// 0 while the traction physics runs; the tick rolls the wheels only at 1.
inline std::atomic<uint8_t> TractionStepReady{0};

// View: 0 cab, 1 orbit around the locomotive, 2 orbit around the last car.
inline int32_t ViewMode = 0;
inline double CameraYaw = 0.0;
inline double CameraPitch = 0.0;
inline double OrbitDistance = 25.0;  // m
inline double CabEyeLateral = 0.0, CabEyeForward = 0.0, CabEyeHeight = 0.0;
inline double CabEyeLateralShift = 0.0, CabEyeForwardShift = 0.0, CabEyeHeightShift = 0.0;
// The common key-repeat guard, in process ticks.
inline int32_t KeyRepeatDelay = 0;
// The information layer (F1): 1 shows the HUD panel, panel value lines and
// live schematic colours; 0 hides them and numbers the schematic wires.
inline int32_t ShowInfo = 1;
// The schematic sheet shown over the screen, 0 = none (F3 steps it).
inline int32_t SchematicPage = 0;

// Console values. They keep their console names, so they live in a
// namespace of their own rather than as one-letter globals.
namespace console {
inline int32_t elem = 0;
inline int16_t speed = 0;
inline int16_t hour = 0;
inline int32_t goto_ = 0;  // "goto"
inline uint8_t d = 0;
inline uint8_t lighting = 1;
inline uint8_t reduktor = 0;
inline int32_t x = 0, y = 0, z = 0, a = 0, b = 0, c = 0;
inline uint8_t ShowTrackDebug = 0;
inline int16_t btrack = 0;
inline int16_t bshift = 0;

}  // namespace console

// Set by the initialisation: the version text of the HUD, the vehicle's
// asset folder ("chs4\" + LocNum), and the findings of the circuit id check.
inline std::string VersionLabel;
inline std::string LocoAssetFolder;
inline int32_t DuplicateElementId = 0;
inline int32_t OversizedElementId = 0;

inline int16_t ViewDistance = 800;
inline double FogDistance = 4500.0;
inline double FogTargetDistance = 4500.0;

void ResetProcessState();

// Night falls at NightStartHour and ends at NightEndHour; winter nights are
// longer.
inline uint8_t NightStartHour = 22;
inline uint8_t NightEndHour = 5;
// The electrification code of the track seen at the previous 1 Hz step; the
// catenary voltage follows only a change of it.
inline uint8_t LastElectrificationCode = 0;
// m, the train's position along the line's kilometre numbering.
inline double LineCoordinate = 0.0;
