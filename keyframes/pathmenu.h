// The path menu of a keyframed panel: motion paths applied to the current
// filter key list. Parameters with negative ids form groups of motion-path
// channels: group g = (-65536 - id) / 256 holds channel id + 256 g. A line
// g * 100000 + k applies path k to a whole group, g * 100000 + 1000 (i + 1) + k
// to the parameter at index i; paths from 1000 on, parameter indexes from 99
// on and groups whose ids would not fit are left out.
#pragma once

class PopTool;

// Adds the entries of group n; answers the next group above n with
// parameters, or 0.
int AddDegreN(int n, PopTool* builder, int ordinal);
// Every group's entries.
void BuildPathMenu(PopTool* builder);
// Copies the path of a chosen line onto its parameters.
void ApplyPathMenuLine(int line);
