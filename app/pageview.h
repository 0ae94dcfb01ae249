// The whole page shown on the main screen, scaled down to fit, until a button or a key.
#pragma once

void AfficheAll();

// The shown size of a page on a screen view: the page scaled down to fit, never
// enlarged, at least 1 x 1.
void PageViewSize(int pageWidth, int pageHeight, int viewWidth, int viewHeight, int* w, int* h);
