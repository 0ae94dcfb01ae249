// Keyboard actions of the effect stack and the display windows.
// Every function takes nothing and returns nothing, whoever calls it.
#pragma once

void Key_FXStackApply();
void Key_FXStackResetAll();
void Key_FXStackDeleteAll();
void Key_OpenZoom();
void Key_ToggleAspect();
void Key_ToggleVideo();
void Key_ZoomCenter();
void Key_ZoomIn();
void Key_ZoomOut();
void Key_ZoomFit();
void Key_ZoomFitPanel();
void Key_ZoomOneOne();
void Key_ZoomRotationReset();
void Key_ZoomRotationAdd15();
void Key_ZoomRotationSub15();
void Key_ZoomShake();
void Key_ShowPage();
void Key_ToggleCanvasDocking();
void Key_ScrollUp();
void Key_ScrollUpLeft();
void Key_ScrollLeft();
void Key_ScrollDownLeft();
void Key_ScrollDown();
void Key_ScrollDownRight();
void Key_ScrollRight();
void Key_ScrollUpRight();
void Key_HideShowWindows();
void Key_NextZoomWindows();
void Key_PrevZoomWindows();

// Not bound to keys; called by the menu bar, the main bar and other panels.
void Key_ToggleShowAnimCharts();
void Key_ToggleShowAnimDisk();
