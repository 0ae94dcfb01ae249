// The file commands of the scripts, keyboard actions and custom brush tool:
// save the page, the custom brush, the display, the project as a sequence and
// the animated brush as a sequence in the current file mode, and load an image
// as the custom brush. A null name asks with the shared file browser (the
// chosen name gets the mode's extension and the replace question).
#pragma once

struct cb_ImageAnim;

// The page image; as GereSaveBlock. The integer is not used.
int GereRexxSavePic(char const* name, int);
// The current custom brush image over the project's background; as
// GereSaveBlock, 0 (after a warning) when there is no brush.
int GereRexxSaveBrush(char const* name, int);
// The current image as displayed (a Photoshop document of the current frame in
// mode 12); 0 or the writer's result, -1 when cancelled or out of memory. An
// empty name asks as a null one does.
int GereSaveDisp(char const* name);
// Every frame of the current project through the saver of the current mode;
// 1 saved, 0 not. A given name is used as it stands (the saver adds its extension).
int GereSaveSequence(char const* name);
// The animated custom brush; 1 saved, 0 not.
int GereSaveSequenceBrush(char const* name);
int GereSaveSequenceBrushAnim(char const* name, cb_ImageAnim* anim);
// 1 when the image file became the current custom brush, else 0.
int GereLoadBrush(char const* name);
