// The whole life of the program between the platform's entry and its exit.
#pragma once

#include "core/wstring.h"

// Not 0: the preferences are saved at shut-down ([Main] "SaveConfig", changed
// by the quit panel and always written back).
extern int SaveConfig;
// Shown after the main loop when not empty.
extern cWString sgMessageQuit;

// Opens the main screen and the page images, chooses the first project (the
// start files, else the start panel), loads every preference and plug-in, runs
// the main loop, then saves the preferences (when SaveConfig asks for it),
// closes and frees everything. The arguments are not read: start files arrive
// through sgImageStart. Answers 0 after a normal run and when the localisation
// table cannot be loaded; 1 when start-up fails after it or the start panel is
// closed without a choice.
int VLMain(int argc, char** argv);
