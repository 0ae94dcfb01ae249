// Images through the system pasteboard: the displayed image, a new layer, the brush.
#pragma once

// Copies the current custom brush image to the pasteboard; 0.
int GereSaveClipboard();
// Makes the pasteboard image the current custom brush: 1 made, 0 no image.
int GereLoadClipboard();
// Copies the current image, as displayed, to the pasteboard; 0.
int GereSaveImageClipboard();
// Pastes the pasteboard image into a new layer; 1.
int GereNewLayerClipboard();
