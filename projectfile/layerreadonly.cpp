// Stand-in: loading sequences into layers is built beside the sequence readers; until
// then no layer over outside footage is made and the project reader warns and goes on.
#include "projectfile/layerreadonly.h"

int NewLayerReadOnly(cMultiProject*, char const*, nField::eFieldOrder, int, int, int)
{
    return 0;
}

cLayer* LoadLayerReadOnly(cMultiProject*, char const*, nField::eFieldOrder, int, int, int, int, eAlphaMode)
{
    return nullptr;
}
