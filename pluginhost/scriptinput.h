// Script input modes: a script whose header asks for a point, a stroke, a
// line, a rectangle or a circle takes it from the canvas through a temporary
// shape mode, and runs with the drawn coordinates as its arguments each time.
#pragma once

#include "core/array.h"
#include "core/filesystempath.h"

struct Quorvel;

// The mode now active (-1 none) and the active script's name.
extern int MetaQuorvelPresentMode;
char const* MetaQuorvelPresentName();
// The arming of a mode-0 entry: its second activation runs it.
extern int GCycle;

// Enters the input mode of CurrentQuorvel: 1 when a mode started (or a mode-0
// entry ran), 0 when there is no entry or a mode-0 entry was only armed.
[[nodiscard]] int SetQuorvelMetaFunction();
// Ends the active input mode, if any.
void EndQuorvelMetaFunction();
// Runs a script from an input mode; a run that ended the mode without
// cancelling it brings it back, a cancelled one goes back to the shape mode
// that was current before.
int ExecMetaQuorvelScript(Quorvel* entry, char const* name, char const* arguments);
// Activates an entry of a list: a mode-0 entry runs at once, any other shows
// its list and enters its input mode.
void ActivateQuorvel(Quorvel* entry, int list);
// Activates the script at a path for a custom panel button: a list entry of
// that path or file name, else the script of that name under the script
// folder, added to the folder list.
void InstallQuorvelKey(cFileSystemPath const& path);
// Appends the script files (".qrv") under the folder, depth first in name
// order. Symbolic links are not followed.
void ScanDir(cFileSystemPath const& folder, cArray<cFileSystemPath>& found);
