#include "requester/hgetpixel.h"

#include "platform/screen.h"
#include "platform/screendraw.h"

Pixel HGetPixel(int x, int y)
{
    return HGetPixelScreen(HMainScreen(), x, y);
}
