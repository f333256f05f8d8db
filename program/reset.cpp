/*
 * Puts the state of every unit back to its load-time values in one call. The simulation thread is
 * stopped and joined first, and then each unit's reset runs in the order listed.
 * ResetSimulationThread leaves the thread stopped: SimulationThreadRunning is false after it, and
 * a test that needs the thread starts it again with StartSimulationThread.
 */
#include "program/reset.h"

#include "circuits/circuit_model.h"
#include "dynamics/brake_valves.h"
#include "dynamics/cab_controls.h"
#include "dynamics/cab_rocking.h"
#include "dynamics/car_placement.h"
#include "dynamics/klub.h"
#include "dynamics/safety.h"
#include "dynamics/traction_step.h"
#include "dynamics/train_brakes.h"
#include "dynamics/wagon_brake_force.h"
#include "links/message_log.h"
#include "links/network.h"
#include "links/panel.h"
#include "links/receiver.h"
#include "program/input.h"
#include "program/process_tick.h"
#include "program/simulation_thread.h"
#include "program/trip_recording.h"
#include "render/cameras.h"
#include "render/debug_lines.h"
#include "render/driving_evaluation.h"
#include "render/exhaust_smoke.h"
#include "render/frame_layers.h"
#include "render/mirror.h"
#include "render/panel_mouse.h"
#include "render/panels.h"
#include "render/schematic_page.h"
#include "render/vehicle_drawing.h"
#include "render/widgets.h"
#include "render/world_pass.h"
#include "render/wiper.h"
#include "route/route_objects.h"
#include "route/scenario.h"
#include "route/scenario_progress.h"
#include "route/signals.h"
#include "route/station_table.h"
#include "route/track.h"
#include "route/traffic.h"
#include "route/trouble_entry.h"
#include "route/trouble_objects.h"
#include "route/troubles.h"
#include "sound/sound.h"
#include "state/cab_views.h"
#include "state/dispatch.h"
#include "state/language.h"
#include "state/process_state.h"
#include "state/registries.h"
#include "state/resources.h"
#include "state/settings.h"
#include "state/variables.h"

void ResetAllState() {
    // The thread first: nothing may step while the state is put back.
    ResetSimulationThread();
    // From here on the worker has been joined, so no 1 Hz, 10 Hz or 40 Hz step can run between or
    // during the resets below. ResetSimulationThread has also put the night hours back to 22 and 5
    // and cleared the last electrification code and LineCoordinate.
    ResetVariables();
    ResetSettings();
    ResetLanguage();
    ResetProcessState();
    ResetWidgets();
    ResetMessageLog();
    ResetCabViews();
    ResetResources();
    ResetRegistries();
    ResetTroubles();
    ResetBrakeValves();
    ResetTrainBrakes();
    ResetWagonBrakeForce();
    ResetSafetyDevices();
    ResetCabControls();
    ResetCircuits();
    ResetSchematicPage();
    ResetTraction();
    ResetCarPlacement();
    ResetCabRocking();
    ResetTrack();
    ResetRouteObjects();
    ResetSignals();
    ResetTroubleEntry();
    ResetScenario();
    ResetScenarioProgress();
    ResetStationTable();
    ResetSound();
    ResetProcessTick();
    // This closes any open StripFile and clears the last recorded line, the distance offset and
    // the score mark. It also clears JournalClock, so a fixed clock that one test installed does
    // not carry into the next test.
    ResetTripRecording();
    ResetTrafficState();
    ResetDrivingEvaluation();
    ResetMirror();
    ResetWorldDrawing();
    ResetVehicleDrawing();
    ResetWiper();
    ResetExhaustSmoke();
    ResetPanels();
    ResetPanelMouse();
    ResetTracksideEvents();
    ResetKlub();
    ResetFrameLayers();
    ResetDebugLines();
    ResetNetwork();
    ResetReceiver();
    ResetPanel();
    // This clears CameraLookAt and CabAccelPitchTarget and sets CabInteriorShown back to 1, so the
    // cab interior is drawn again.
    ResetCameras();
    ResetInput();
    ResetVehicleUnits();
}
