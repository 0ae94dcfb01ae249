// The render thread of a project's preview object.
//
// Stand-in: no preview object exists yet: every project has none, and the calls do nothing for a
// null object.
#pragma once

class cPPreview;

// The current project's preview object, or null.
cPPreview* CurrentProjectPreview();
// Starts and stops the render thread; renders pending frames.
void ProxyRun(cPPreview* preview);
void ProxyStop(cPPreview* preview);
void ProxyRender(cPPreview* preview);
