// General keyboard actions: the right click, undo, colour picks, help, hold
// and fetch, the spare page, the clipboard, projects and files.
// Every function takes nothing and returns nothing, whoever calls it.
#pragma once

void Key_RightClick();
void Key_MultiRedo();
void Key_Undo();
void Key_PicColor();
void Key_PicBColor();
void Key_MagicNumber();
void Key_Help();
void Key_Hold();
void Key_Fetch();
void Key_CopyToSpare();
void Key_SwapSpare();
void Key_SaveImageToClipboard();
void Key_LoadImageFromClipboard();
void Key_SaveBrushToClipboard();
void Key_LoadBrushFromClipboard();
void Key_NewProject();
void Key_LoadProject();
void Key_SaveProject();
void Key_SaveAsProject();
void Key_CloseProject();
void Key_Quit();
void Key_ConfigPrint();
void Key_Print();
void Key_ImportSequence();
void Key_ImportBrush();
void Key_SaveSequence();
void Key_SaveBrush();

// Not bound to keys; called by the menu bar, the main bar and other panels.
void Key_ProjectRename();
void Key_SaveProjectAsTemplate();
void Key_SaveImage();
void Key_ImagePop();
void Key_ImagePush();
