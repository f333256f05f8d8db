// The evaluation of the driver: the score with its last change, and the hint
// line the vehicles write.
#pragma once

#include <cstdint>
#include <string>

inline int32_t DriverScore = 0;
inline std::string ScoreLine;  // the last change, "+1 " or "-1 " and the rule
inline std::string HintLine;

// One evaluation, every 10 Hz step while the game runs.
void EvaluateDriving();

void ResetDrivingEvaluation();
