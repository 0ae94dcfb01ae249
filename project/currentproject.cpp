#include "project/currentproject.h"

double CurrentProjectPixelRatio()
{
    return 1.0;
}

bool CurrentPageSize(int* w, int* h)
{
    *w = 0;
    *h = 0;
    return false;
}

void ProjectSize(cMultiProject*, int* w, int* h)
{
    *w = 0;
    *h = 0;
}

void ProjectLayerSequences(cMultiProject*, cVoidArrayPtr&) {}
