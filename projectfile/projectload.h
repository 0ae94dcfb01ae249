// Opening a file as the user asks: a project file, a layered Photoshop
// document, or footage for the import panel.
#pragma once

// A project already open under the name only becomes current (nothing is
// read); a Photoshop document becomes a new layered project; a project file is
// loaded as a new project; any other image or movie opens the import panel on
// the tab used last. 1 when handled (whatever came of it), -1 when the file is
// missing (warned) or of no known kind.
int Project_Load(char const* path);
