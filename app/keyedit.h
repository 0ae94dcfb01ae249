// Keyboard actions of editing, colours, gradients, grid and guides, display
// options and video grabbing.
// Every function takes nothing and returns nothing, whoever calls it.
#pragma once

void Key_Copy();
void Key_Paste();
void Key_Cut();
void Key_SelectAll();
void Key_SelectDel();
void Key_MoveColorCaseUp();
void Key_MoveColorCaseDown();
void Key_MoveColorCaseRight();
void Key_MoveColorCaseLeft();
void Key_SwapABPen();
void Key_NextGradient();
void Key_PrevGradient();
void Key_LoadGradient();
void Key_SaveGradient();
void Key_DefaultGradient();
void Key_InvertGradient();
void Key_ActiveGrid();
void Key_ToggleSnapGrid();
void Key_ToggleShowGrid();
void Key_ActiveGuides();
void Key_ToggleSnapGuides();
void Key_ToggleShowGuides();
void Key_AddGuides();
void Key_RemGuides();
void Key_ToggleSafeArea();
void Key_ToggleShowStencil();
void Key_ToggleShowSelection();
void Key_ToggleShowPaper();
void Key_VideoGrab();
void Key_VideoGrabMode();
void Key_VideoGrabLenght();
void Key_VideoGrabIncreaseLenght();
void Key_VideoGrabDecreaseLenght();
