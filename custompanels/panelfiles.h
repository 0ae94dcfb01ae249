// Panel files: a panel exported with the icons and brush presets it needs,
// imported again here or on another machine, and the custom brush presets of
// "CBTool:" commands.
#pragma once

class cAuid;
struct NewTool;

// Asks for a panel file and opens it as a new panel.
void ImportMenuAnimator();
// Stores the tool's custom brush as a preset in the "CustomPanel" folder under
// a new identifier, which it returns.
[[nodiscard]] cAuid SaveCustomBrushToBin(NewTool* tool);
// The browser that imports and exports panels; made on first use.
class cFileBrowser;
cFileBrowser* PanelFileBrowser();
void FreePanelFileBrowser();
