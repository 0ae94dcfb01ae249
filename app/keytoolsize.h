// Keyboard actions on the current tool: its size, its on-canvas size handle,
// the reset of its parameters and one dot at the pointer. Each does nothing
// without a current tool.
#pragma once

// The tool's Increase (Decrease) operation with the drawing context and 0; the
// "2" forms with 1.
void Key_IncreaseToolsSize();
void Key_IncreaseToolsSize2();
void Key_DecreaseToolsSize();
void Key_DecreaseToolsSize2();
void Key_MetaResizeTool();
void Key_ResetTool();
void Key_MouseDot();
