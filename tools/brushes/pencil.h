// The pencil (tool type 6): the airbrush's stroke whose dab pixels enter the
// stroke mask whole, each with a chance that grows with its coverage (and the
// paper's grain), for a hard, grainy line.
#pragma once

struct AirbrushKind;
struct NewTool;

extern const AirbrushKind kPencilKind;

NewTool* GetPencilbrush16Tool();
// Entry i: i * (opacity * 0.01) in floating point, truncated; at most 255.
void PencilTable(unsigned char* table, int opacity);
