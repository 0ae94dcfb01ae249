// Running a keyboard action by its name, for menu lines and panel buttons that
// stand for one, and the open flags of the floating panels that the Window
// menu ticks.
#pragma once

// Runs the keyboard action of that name (found in the action table without
// regard to case); false, with nothing run, when no action has the name.
bool RunKeyAction(char const* name);

// The floating panels of the Window menu.
enum class eMenuPanel {
    kMain,
    kMenu,
    kTools,
    kEffect,
    kLayer,
    kPalette,
    kNavigator,
    kRemote,
    kLightTable,
    kCoordinates,
    kGradient,
    kPaper,
    kGrid,
    kGuide,
    kPathManager,
    kPixelTracker,
    kStrokeRecorder,
    kShapeSettings,
    kConnectionSettings,
    kDisplaySettings,
    kDeviceSet,
    kPreviewSet,
    kScripts,
};

// Whether the panel is open (its Toggle_Panel_ flag).
int MenuPanelOpen(eMenuPanel panel);
