// The shape of the pointer over the canvas.
//
// Stand-in: until the canvas sets its own pointer shapes there is no next shape to take.
#pragma once

// Keyboard action: the next of the three pointer shapes.
inline void Key_NextCursorShape() {}
