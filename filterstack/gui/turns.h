// An angle in degrees split into whole turns and the degrees left, both
// truncated towards zero (-390 is -1 turn and -30 degrees). The turns shown
// are clamped to the int range; the degrees come from the unclamped turns.
#pragma once

namespace nFilterStack {

struct cTurns {
    int turns;
    double degrees;
};

cTurns SplitTurns(double angle);
// The angle of typed turns and degrees, computed in double.
double JoinTurns(int turns, double degrees);

} // namespace nFilterStack
