// A project's thumbnail, kept by the project switch for the project it leaves.
#pragma once

class cMultiProject;
struct RGBABlock;

// A new block holding the project's composite fitted into 64 pixels with its
// pixel ratio; null when none can be made. The caller owns the block.
RGBABlock* FaitProjectIcon(cMultiProject* project);
