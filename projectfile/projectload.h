// Opening a file as the user asks: a project file, a layered Photoshop
// document, or footage for the import panel.
#pragma once

// A project already open under the name only becomes current (nothing is
// read); a Photoshop document becomes a new layered project; a project file is
// loaded as a new project; any other image or movie opens the import panel on
// the tab used last. 1 when opened (the footage imported, on any tab), 0 when
// the import panel closed without importing, -1 after the one warning that says
// why the file is refused (formats/declaredpicture.h).
[[nodiscard]] int Project_Load(char const* path);
