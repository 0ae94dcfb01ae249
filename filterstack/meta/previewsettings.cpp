#include "filterstack/meta/previewsettings.h"

namespace nFilterStack {

namespace {

ePreviewMode sgPreviewMode = kPreviewFull;
double sgPreviewSplitX = 0.5;
double sgPreviewSplitY = 0.5;
bool sgHideHud = false;

} // namespace

ePreviewMode PreviewMode()
{
    return sgPreviewMode;
}

void PreviewMode(ePreviewMode mode)
{
    sgPreviewMode = mode;
}

double PreviewSplitX()
{
    return sgPreviewSplitX;
}

void PreviewSplitX(double x)
{
    sgPreviewSplitX = x;
}

double PreviewSplitY()
{
    return sgPreviewSplitY;
}

void PreviewSplitY(double y)
{
    sgPreviewSplitY = y;
}

bool HideHud()
{
    return sgHideHud;
}

void HideHud(bool hide)
{
    sgHideHud = hide;
}

} // namespace nFilterStack
