/*
 * Fills dst from src, by plain copy or by trilinear resample. The two-argument form passes a null
 * stop and so runs to the end.
 */
#include "raster/zoombrush.h"

#include "raster/field.h"
#include "raster/fieldrows.h"

void Zoombrush(const RGBABlock* src, RGBABlock* dst)
{
    Zoombrush(src, dst, nullptr);
}

bool Zoombrush(const RGBABlock* src, RGBABlock* dst, bool (*stop)())
{
    // Nothing is drawn here, yet the answer is true: false means only that stop answered true.
    if (!nField::Usable(src) || !nField::Usable(dst) || src == dst)
        return true;
    if (src->width == dst->width && src->height == dst->height) {
        if (!stop) {
            nField::Copy(src, nField::kFrame, dst, nField::kFrame);
            return true;
        }
        // Copied a band of rows at a time, stop asked before each.
        constexpr int kBand = 256;
        for (int y = 0; y < src->height; y += kBand) {
            if (stop())
                return false;
            nField::Copy(src, nField::kFrame, 0, y, dst, nField::kFrame, 0, y, src->width, kBand);
        }
    } else {
        nField::BlitTrilinear(src, nField::kFrame, dst, nField::kFrame, 0, 0, dst->width, dst->height, 0, stop);
    }
    // BlitTrilinear's outcome is not read, so stop must keep answering true once it has.
    return !(stop && stop());
}
