// Keyboard actions that enlarge and shrink the current tool.
#pragma once

// The current tool's Increase (Decrease) operation with the drawing context and
// 0; the "2" forms with 1. Nothing without a current tool.
void Key_IncreaseToolsSize();
void Key_IncreaseToolsSize2();
void Key_DecreaseToolsSize();
void Key_DecreaseToolsSize2();
