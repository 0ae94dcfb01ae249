// The deferred refresh of a shape mode's preview.
#pragma once

// Adds the rectangle to the pending refresh.
void PreviewRefresh(int x, int y, int w, int h);
// Runs the current shape mode's RefreshDrawPreview over the pending rectangle.
void ApplyPreviewRefresh();
// Forgets the pending refresh.
void PreviewRefreshReset();
