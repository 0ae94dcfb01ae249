#include "raster/zoombrush.h"

#include "raster/field.h"
#include "raster/fieldrows.h"

void Zoombrush(const RGBABlock* src, RGBABlock* dst)
{
    if (!nField::Usable(src) || !nField::Usable(dst) || src == dst)
        return;
    if (src->width == dst->width && src->height == dst->height) {
        nField::Copy(src, nField::kFrame, dst, nField::kFrame);
        return;
    }
    nField::BlitTrilinear(src, nField::kFrame, dst, nField::kFrame, 0, 0, dst->width, dst->height, 0);
}
