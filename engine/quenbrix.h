// The procedures our engine library exports, with C linkage and the names the
// program looks up. The list itself, with every signature, is in
// quenbrix_procs.h; this header only turns it into declarations.
//
// Ids of textures, models and fonts fit in 16 bits; 0 means failure and every
// procedure accepts 0 and does nothing with it. Colours are 0x00BBGGRR with a
// separate alpha of 0..255. 2D coordinates are screen pixels from the top left
// with y down, also inside a render-to-texture pass. 3D coordinates are metres
// with z up and angles in degrees.
#pragma once

#include "quenbrix_procs.h"

#if defined(QB_BUILDING_ENGINE)
#define QB_EXPORT __attribute__((visibility("default")))
#else
#define QB_EXPORT
#endif

extern "C" {
#define QB_DECLARE(ret, name, params, args) QB_EXPORT ret name params;
QB_PROCS(QB_DECLARE)
#undef QB_DECLARE
}
