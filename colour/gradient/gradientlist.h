// The user's gradient list and the current gradient: the gradient of the tool
// gradient panel, handed to the tools as two sampled rows of 256 pixels and the
// noise and dither settings. The list is kept in the "Gradient" preferences.
#pragma once

#include "core/array.h"
#include "core/pixel.h"

class cGradient;
class cPanelGradientEditor;

// Every live gradient editor, in construction order.
extern cArrayPtr<cPanelGradientEditor> sgGradientPanels;
// The tool gradient panel, null before LoadGradPrefs and after FreeGradPrefs.
extern cPanelGradientEditor* sgToolGradientPanel;
// The editors' own colour.
extern Pixel sgPickCol;
// The gradient list (cGradient::Gradients()).
cArrayPtr<cGradient>& GradientList();

// The current gradient sampled into static rows of 256 (null without a panel).
const Pixel* GetColorGradient();
const Pixel* GetFullGradient();
// The current gradient's settings, kept within 0 to 100 for drawing.
int GetColorGradientNoise();
int GetColorGradientDithering();
// Entry pos (0 to 255, truncated) of the full row.
Pixel GetFullGradientPos(double pos);

// Popup of the list; the chosen gradient becomes current.
void ChooseGradient();
void NextGradient();
void PrevGradient();
void InvertGradient();
void LoadGradientFile();
void SaveGradientFile();
// The list becomes the built-in gradients 1 to 8.
void DefaultGradient();

// Script helpers on the current gradient.
void GradAddPointColor(Pixel colour, double pos);
int GradSetNoise(int noise);
void GradClear();

// Every editor follows new pen colours.
void GradientAllPanelsABColorChange();

void LoadGradPrefs();
// Saves the preferences and the list, then frees them (FreeGradPrefs).
void SaveGradPrefs();
// Frees the tool gradient panel and the gradient list, saved or not; nothing
// when they are gone already.
void FreeGradPrefs();

// The ".grd" chooser's folder; "" before LoadGradPrefs.
const class cWString& GradientFilePath();
// Saves a gradient into a ".grd" file chosen by the user; warns when it fails.
void SaveGradientAs(cGradient const& gradient, char const* title);
// Loads a chosen ".grd" file into gradient; false when the user cancelled or
// the file was refused (said, the gradient as it was).
[[nodiscard]] bool LoadGradientInto(cGradient& gradient, char const* title);
