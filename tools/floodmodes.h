// The flood shape mode in its three variants (fill, flood selection, magic
// wand): the click chooses the point the current tool takes its region from;
// the tool's preview of the region shows while the button is held; a gradient
// fill then asks for a direction vector. The initialisation functions are
// declared with the other shape modes (tools/shapemodes.h).
#pragma once

// 0 idle, 1 button held after the click, 2 vector asked for, 4 dragging it.
int FloodModeState();
