// An engine for the benchmarks that draws nothing and answers every
// question with zero, except the keys and the left mouse button, which a
// benchmark may hold to drive a vehicle the way a person would.
#pragma once

#include <cstdint>
#include <set>
#include <type_traits>

#include "state/quenbrix_header.h"

namespace bench {

inline std::set<int32_t> HeldKeys;
inline bool LeftButtonHeld = false;

template <typename R>
R Nothing() {
    if constexpr (!std::is_void_v<R>) return R{};
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define QB_NOTHING(ret, name, params, args) \
    inline ret Nothing_##name params { return Nothing<ret>(); }
QB_PROCS(QB_NOTHING)
QB_GL_PROCS(QB_NOTHING)
#undef QB_NOTHING
#pragma GCC diagnostic pop

inline void InstallHeadlessEngine() {
#define QB_INSTALL(ret, name, params, args) qb::name = Nothing_##name;
    QB_PROCS(QB_INSTALL)
    QB_GL_PROCS(QB_INSTALL)
#undef QB_INSTALL
    HeldKeys.clear();
    LeftButtonHeld = false;
    qb::IsKeyPressed = [](int32_t key) { return static_cast<uint8_t>(HeldKeys.count(key) ? 1 : 0); };
    qb::IsLeftMouseButtonPressed = [] { return static_cast<uint8_t>(LeftButtonHeld ? 1 : 0); };
}

}  // namespace bench
