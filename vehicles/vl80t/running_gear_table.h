// The VL80t's wheelsets: four per section, each with its motor and the
// overload contact its armature current opens. Section 2's motors are
// registered in the mirrored order, so its motor 1 is wheelset 8.
#pragma once

#include "vehicles/vl80t/rows.h"

namespace vl80t {

inline constexpr WheelsetRow WheelsetRows[] = {
    {203, 367, 14101, -1871112, 1, "data\\vl80t\\koleso.bmp"},
    {379, 367, 14201, -1872112, 1, ""},
    {639, 367, 14301, -1873112, 2, ""},
    {816, 367, 14401, -1874112, 2, ""},
    {1141, 367, 14402, -1874212, 3, ""},
    {1318, 367, 14302, -1873212, 3, ""},
    {1578, 367, 14202, -1872212, 4, ""},
    {1755, 367, 14102, -1871212, 4, ""},
};

}  // namespace vl80t
