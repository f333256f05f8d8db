# Compiles each folder's files of a program together, in batches (a unity
# build). Most of a file's compile time goes into the standard and project
# headers it shares with the files beside it, and the code those headers make
# (every file emits its own copy of each inline function it uses): a folder's
# files compiled together read and emit them once, which takes a whole build a
# fraction of the time. Files of one folder share their names already (a
# vehicle's files all look into its namespace), so batches stay within a
# folder. A folder of more than CABSIM_UNITY_BATCH files is split evenly.
#
# A file that declares a name of its own that another file of its folder
# declares too (a helper, a constant in an unnamed namespace) is compiled on
# its own: it is listed in CABSIM_UNITY_ALONE below.
set(CABSIM_UNITY_BATCH 12 CACHE STRING "Most files of a folder compiled together in a unity build")

function(cabsim_unity_by_folder target)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(folders)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE path)
        cmake_path(RELATIVE_PATH path BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE relative)
        if(relative IN_LIST CABSIM_UNITY_ALONE)
            set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            continue()
        endif()
        cmake_path(GET path PARENT_PATH folder)
        string(MAKE_C_IDENTIFIER "${folder}" key)
        if(NOT DEFINED files_${key})
            list(APPEND folders ${key})
            cmake_path(GET relative PARENT_PATH relative_folder)
            string(MAKE_C_IDENTIFIER "${relative_folder}" group_${key})
        endif()
        list(APPEND files_${key} "${source}")
    endforeach()
    foreach(key IN LISTS folders)
        list(LENGTH files_${key} count)
        math(EXPR batches "(${count} + ${CABSIM_UNITY_BATCH} - 1) / ${CABSIM_UNITY_BATCH}")
        set(index 0)
        foreach(source IN LISTS files_${key})
            math(EXPR batch "${index} * ${batches} / ${count}")
            set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                        PROPERTIES UNITY_GROUP "${group_${key}}_${batch}")
            math(EXPR index "${index} + 1")
        endforeach()
    endforeach()
    # A test fixture in an unnamed namespace is no fault in a file compiled
    # into a batch, which the compiler takes for a header.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# Every program and library of a folder and of the folders below it.
function(cabsim_unity_in_folder folder)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        cabsim_unity_by_folder(${target})
    endforeach()
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        cabsim_unity_in_folder(${subfolder})
    endforeach()
endfunction()

set(CABSIM_UNITY_ALONE
    engine/draw3d.cpp
    engine/models.cpp
    engine/picture_header.cpp
    engine/picture_pixels.cpp
    engine/render_target.cpp
    engine/text.cpp
    engine/textures.cpp
    program/process_tick.cpp
    program/simulation_thread.cpp
    render/cab_leds.cpp
    render/cab_views.cpp
    render/consists.cpp
    render/debug_lines.cpp
    render/frame.cpp
    render/frame_layers.cpp
    render/klub_display.cpp
    render/mirror.cpp
    render/object_lights.cpp
    render/object_rules.cpp
    render/overlay_pictures.cpp
    render/panel_mouse.cpp
    render/panels.cpp
    render/signal_drawing.cpp
    render/track_profile.cpp
    render/trackside_events.cpp
    render/vehicle_drawing.cpp
    render/widgets.cpp
    render/wiper.cpp
    render/world_pass.cpp
    route/route_objects.cpp
    route/saved_game.cpp
    route/scenario.cpp
    route/scenario_progress.cpp
    route/signals.cpp
    route/traffic.cpp
    route/trouble_entry.cpp
    tests/circuits/schematic_layout_test.cpp
    tests/engine/draw2d_test.cpp
    tests/engine/draw3d_test.cpp
    tests/render/hud_screen_test.cpp
    tests/render/panels_screen_test.cpp
    tests/render/track_profile_test.cpp
    tests/render/trackside_events_screen_test.cpp
    tests/render/trackside_events_test.cpp
    tests/render/trouble_entry_lamp_screen_test.cpp
    tests/render/widgets_test.cpp
    tests/render/world_drawing_test.cpp
    tests/render/world_screen_test.cpp
    tests/route/traffic_test.cpp
    tests/support/fake_engine.cpp
    tests/support/frame_recording.cpp
    tests/support/own_display.cpp
    tests/vehicles/chs4/screen_test.cpp
    tests/vehicles/chs4_schematic_screen_test.cpp
    tests/vehicles/chs4kvr_schematic_screen_test.cpp
    tests/vehicles/chs4kvr_schematic_test.cpp
    tests/vehicles/chs4t/screen_test.cpp
    tests/vehicles/chs4t_schematic_screen_test.cpp
    tests/vehicles/chs8_schematic_screen_test.cpp
    tests/vehicles/chs8_schematic_test.cpp
    tests/vehicles/es5k_schematic_screen_test.cpp
    tests/vehicles/es5k_schematic_test.cpp
    tests/vehicles/vl80t_schematic_screen_test.cpp
    tests/vehicles/vl80t_schematic_test.cpp
    tests/vehicles/vl82_schematic_screen_test.cpp
    tests/vehicles/vl82_schematic_test.cpp
    vehicles/chs2k/loading.cpp
    vehicles/chs2k/overlay.cpp
    vehicles/chs4/cab_drawing.cpp
    vehicles/chs4/circuit_logic.cpp
    vehicles/chs4/fast_step.cpp
    vehicles/chs4/slow_step.cpp
    vehicles/chs4_family/pneumatics.cpp
    vehicles/chs4_family/running_order.cpp
    vehicles/chs4kvr/cab_drawing.cpp
    vehicles/chs4kvr/circuit_logic.cpp
    vehicles/chs4kvr/fast_step.cpp
    vehicles/chs4kvr/slow_step.cpp
    vehicles/chs4t/air_equipment.cpp
    vehicles/chs4t/cab_glow.cpp
    vehicles/chs4t/circuit_logic.cpp
    vehicles/chs4t/fast_step.cpp
    vehicles/chs4t/input.cpp
    vehicles/chs4t/pneumatics.cpp
    vehicles/chs4t/slow_step.cpp
    vehicles/chs7/cab_drawing.cpp
    vehicles/chs7/exterior.cpp
    vehicles/chs7/loading.cpp
    vehicles/chs7/overlay.cpp
    vehicles/chs8/cab_lamps.cpp
    vehicles/chs8/circuit_logic.cpp
    vehicles/chs8/loading.cpp
    vehicles/chs8/pneumatics.cpp
    vehicles/chs8/slow_step.cpp
    vehicles/es5k/cab_drawing.cpp
    vehicles/es5k/display.cpp
    vehicles/m62/cab_drawing.cpp
    vehicles/m62/loading.cpp
    vehicles/m62/pneumatics.cpp
    vehicles/tep70/cab_drawing.cpp
    vehicles/tep70/input.cpp
    vehicles/vl80t/air_equipment.cpp
    vehicles/vl80t/cab_drawing.cpp
    vehicles/vl80t/ready_state.cpp
    vehicles/vl82/cab_drawing.cpp
    vehicles/vl82/equipment.cpp
)
