// The ChS4's steps read and write its equipment through the family's
// accessors; only the unit's own files include it.
#pragma once

#include "vehicles/chs4_family/logic.h"

namespace chs4 {
using namespace chs4_family;
}  // namespace chs4
