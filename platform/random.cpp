/*
 * One mt19937 shared by every caller under a single mutex. Random serves scripted values first,
 * while RandomReal always draws from the generator. RandomSeed drops any script, while Randomize
 * and FixRandomizeSeed leave it.
 */
#include "platform/random.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <random>

namespace {
std::mutex Guard;
// A fixed first seed makes draws taken before any seeding repeat from run to run.
std::mt19937 Generator{12345u};
std::deque<int32_t> Script;
uint32_t FixedSeed = 0;
}  // namespace

void Randomize() {
    std::lock_guard lock(Guard);
    if (FixedSeed != 0) {
        Generator.seed(FixedSeed);
        return;
    }
    auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Generator.seed(static_cast<uint32_t>(now ^ (now >> 32)));
}

void FixRandomizeSeed(uint32_t seed) {
    std::lock_guard lock(Guard);
    FixedSeed = seed;
}

void RandomSeed(uint32_t seed) {
    std::lock_guard lock(Guard);
    Generator.seed(seed);
    Script.clear();
}

int32_t Random(int32_t n) {
    std::lock_guard lock(Guard);
    if (n <= 0) return 0;
    if (!Script.empty()) {
        int32_t value = Script.front();
        Script.pop_front();
        // % keeps the sign of value, so a negative one is shifted up: -1 with n = 6 gives 5.
        value %= n;
        return value < 0 ? value + n : value;
    }
    return std::uniform_int_distribution<int32_t>(0, n - 1)(Generator);
}

double RandomReal() {
    std::lock_guard lock(Guard);
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator);
}

void ScriptRandomDraws(const std::vector<int32_t>& draws) {
    std::lock_guard lock(Guard);
    Script.assign(draws.begin(), draws.end());
}
