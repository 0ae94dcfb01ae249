// The program's entry and the frame around the whole run: the folders, the
// configuration manager, the window system and the shell.
#pragma once

// The resource folder as an absolute path ending with "/", set once by VelmoraMain.
extern char VelmoraDir[4096];

// What main does: fixes the resource folder (the executable's folder +
// "/../Resources") and makes it the working directory, initialises the
// configuration manager, the plug-ins and script folders and the window
// system, adds the files named on the command line to the start files
// (app/startfiles.h), and runs the shell (VLMain) until the user quits.
// Answers the process's exit code: the shell's answer, or 1 when the window
// system cannot be started, or when no window can be opened and no start-up
// script is there to run without one (said on stderr, before anything loads).
int VelmoraMain(int argc, char** argv);
