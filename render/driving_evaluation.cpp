// Stand-in: the driving evaluation and hint line unit replaces this empty procedure.
#include "render/driving_evaluation.h"

void EvaluateDriving() {}

void ResetDrivingEvaluation() {
    DriverScore = 0;
    ScoreLine.clear();
    HintLine.clear();
}
