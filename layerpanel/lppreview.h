// The layer panel's own display record "Layer Preview": registered with the
// current project while the panel is open, so that the project's refreshes
// reach the current layer's icon in the name column.
#pragma once

struct MultiDisplay;

// Makes the record and adds it to the current project, when there is none yet.
void LPMakePreviewDisplay();
// Takes the record out of its project and frees it.
void LPRemovePreviewDisplay();
// The record, or null.
MultiDisplay* LPPreviewDisplay();
