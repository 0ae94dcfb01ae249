// The paint undo of the current image: changed tiles of the page image are marked
// while painting, and closing the paint step records them as one "Image Change".
#pragma once

class cMultiProject;

// Closes the pending paint step of a project; nothing when none is pending.
int MultiUndo_DoUndoAndCompressImage(cMultiProject* project);
// Packs the pending paint of a project into its layer without recording it.
int MultiUndo_CompressImage(cMultiProject* project);
// The current layer changed; nothing to do.
int MultiUndo_LayerChange();
// Gives the current project a new, empty paint-undo sequence; answers 1.
int MultiUndo_Restart();
