#include "render/driving_evaluation.h"

void EvaluateDriving() {}

void ResetDrivingEvaluation() {
    DriverScore = 0;
    ScoreLine.clear();
    HintLine.clear();
}
