// The one-shot sounds started while a test runs, in order (slot numbers).
#pragma once

#include <vector>

std::vector<int>& PlayedSounds();
