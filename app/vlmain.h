// The whole life of the program between the platform's entry and its exit.
#pragma once

// Opens the main screen, runs the main loop until the user quits, saves the
// preferences and closes the screen. Answers 0, or 1 when the screen cannot
// be opened. The platform calls it with 0 and null.
int VLMain(int argc, char** argv);
