#include "project/paintundo.h"

// Until the page record and the layers' sequences exist no paint step is ever
// pending and there is no paint-undo sequence to renew.
int MultiUndo_DoUndoAndCompressImage(cMultiProject*)
{
    return 0;
}

int MultiUndo_Restart()
{
    return 1;
}

int MultiUndo_CompressImage(cMultiProject*)
{
    return 0;
}

int MultiUndo_LayerChange()
{
    return 0;
}
