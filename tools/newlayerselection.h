// A selection made into a layer of its own: copied, or cut (also cleared from
// the image), each one undo step.
#pragma once

struct ToolContext;
struct SelectionMask;

int NewLayerFromSelection(ToolContext* ctx, SelectionMask* mask);
int NewLayerFromSelectionCut(ToolContext* ctx, SelectionMask* mask);
