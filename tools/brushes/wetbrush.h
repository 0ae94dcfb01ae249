// The wet brush (tool type 3): the airbrush's stroke with a table that lays
// less paint where the coverage saturates than towards the soft edges, a dab
// gain linear in the power, and a small, half-opaque brush at start.
#pragma once

struct AirbrushKind;
struct NewTool;

extern const AirbrushKind kWetbrushKind;

NewTool* GetWetbrush16Tool();
// Entry i: i * 20/17 of the opacity up to 169, then (370 - i) of it; at most 255.
void WetbrushTable(unsigned char* table, int opacity);
