#pragma once
// The first stage: one of everything a level can hold, on two stretches of ground with a gap.
//
//   x: -4   -3      0   2   3       6   7   9    11      13  16  19  21  23 24
//      |wall|  runner  |pad|       |wall|   |gap|        spike saw elec cat |wall|
//
// Walking from the start, the runner bounces off the pad, turns at the wall, comes back over the
// pad and turns at the left wall, for ever; the hazards and the cat lie beyond the gap.

namespace content {

void BuildTestStage();

}  // namespace content
