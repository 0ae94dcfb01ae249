#include "raster/zoombrush.h"

#include "raster/field.h"
#include "raster/fieldrows.h"

void Zoombrush(const RGBABlock* src, RGBABlock* dst)
{
    Zoombrush(src, dst, nullptr);
}

bool Zoombrush(const RGBABlock* src, RGBABlock* dst, bool (*stop)())
{
    if (!nField::Usable(src) || !nField::Usable(dst) || src == dst)
        return true;
    if (src->width == dst->width && src->height == dst->height) {
        nField::Copy(src, nField::kFrame, dst, nField::kFrame);
        return true;
    }
    nField::BlitTrilinear(src, nField::kFrame, dst, nField::kFrame, 0, 0, dst->width, dst->height, 0, stop);
    return !(stop && stop());
}
