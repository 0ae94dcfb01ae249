/*
 * Lets a C-style PIDisplay record drive a C++ object. The constructor fills the embedded record
 * with plain functions; each gets the record back as its first argument, finds the object through
 * Of and calls the virtual function of the same name. The record lives inside the object and must
 * not be used after it. Its name is a heap copy that the object replaces and frees.
 */
#include "platform/videooutbase.h"

#include "core/mbstring.h"
#include "core/wstring.h"

#include <cstdlib>
#include <cstring>

namespace {

using Base = cVideoOutDeviceBaseClass;

// The forwarders pass arguments and results through unchanged, save that bool results become 1 or
// 0. They need a record made by this class and do not check for null.
int CBOpenDisplay(PIDisplay* r, int w, int h) { return Base::Of(r)->OpenDisplay(w, h); }
int CBCloseDisplay(PIDisplay* r) { return Base::Of(r)->CloseDisplay(); }
int CBWritePIBlock(PIDisplay* r, PIBlock const* b, int sx, int sy, int dx, int dy, int w, int h, unsigned long f)
{
    return Base::Of(r)->WritePIBlock(b, sx, sy, dx, dy, w, h, f);
}
int CBWritePixel(PIDisplay* r, int x, int y, unsigned long a, unsigned long b)
{
    return Base::Of(r)->WritePixel(x, y, a, b);
}
int CBClear(PIDisplay* r, unsigned long v) { return Base::Of(r)->Clear(v); }
int CBRectFill(PIDisplay* r, int x, int y, int w, int h, unsigned long a, unsigned long b)
{
    return Base::Of(r)->RectFill(x, y, w, h, a, b);
}
int CBCmd(PIDisplay* r, char const* c, char* reply) { return Base::Of(r)->Cmd(c, reply); }
int CBWriteVideoBlock(PIDisplay* r, VideoBlock const* b, int sx, int sy, int dx, int dy, int w, int h)
{
    return Base::Of(r)->WriteVideoBlock(b, sx, sy, dx, dy, w, h);
}
int CBStretchVideoBlock(PIDisplay* r, VideoBlock const* b, double sx, double sy, int dx, int dy, int w, int h,
                        double stepX, double stepY)
{
    return Base::Of(r)->StretchVideoBlock(b, sx, sy, dx, dy, w, h, stepX, stepY);
}
int CBOpenOutput(PIDisplay* r) { return Base::Of(r)->OpenOutput(); }
double CBOutputVideoBlock(PIDisplay* r, VideoBlock const* b, int w, int h)
{
    return Base::Of(r)->OutputVideoBlock(b, w, h);
}
int CBCloseOutput(PIDisplay* r) { return Base::Of(r)->CloseOutput(); }
int CBBestVideoMode(PIDisplay* r, VideoInfo* i) { return Base::Of(r)->BestVideoMode(i) ? 1 : 0; }
int CBEnumVideoMode(PIDisplay* r, int n, VideoInfo* i) { return Base::Of(r)->EnumVideoMode(n, i) ? 1 : 0; }
int CBGetCurrentVideoMode(PIDisplay* r) { return Base::Of(r)->GetCurrentVideoMode(); }
// The virtual function returns nothing, so the result is 0 even when the device rejects the mode
// number.
int CBSetCurrentVideoMode(PIDisplay* r, int n)
{
    Base::Of(r)->SetCurrentVideoMode(n);
    return 0;
}

// Allocated with malloc, so the owner must release it with free. The count of n + 1 takes the
// terminator along; the result is null when memory runs out.
char* Copy8(cWString const& name)
{
    cMBString text(name);
    std::size_t n = std::strlen(text.Chars());
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (copy)
        std::memcpy(copy, text.Chars(), n + 1);
    return copy;
}

} // namespace

cVideoOutDeviceBaseClass::cVideoOutDeviceBaseClass(cWString const& name, int width, int height, double aspect)
{
    // Zeroed first, so that record fields not set below are 0 or null.
    std::memset(&mHolder, 0, sizeof mHolder);
    PIDisplay& r = mHolder.record;
    r.version = 300;
    r.name = Copy8(name);
    r.width = r.width2 = r.openWidth = width;
    r.height = r.height2 = r.openHeight = height;
    r.aspect = aspect;
    // The derived part is not built yet at this point, so the record may be handed out only once
    // the whole object is constructed.
    r.OpenDisplay = CBOpenDisplay;
    r.CloseDisplay = CBCloseDisplay;
    r.WritePIBlock = CBWritePIBlock;
    r.WritePixel = CBWritePixel;
    r.Clear = CBClear;
    r.RectFill = CBRectFill;
    r.Cmd = CBCmd;
    r.WriteVideoBlock = CBWriteVideoBlock;
    r.StretchVideoBlock = CBStretchVideoBlock;
    r.OpenOutput = CBOpenOutput;
    r.OutputVideoBlock = CBOutputVideoBlock;
    r.CloseOutput = CBCloseOutput;
    r.BestVideoMode = CBBestVideoMode;
    r.EnumVideoMode = CBEnumVideoMode;
    r.GetCurrentVideoMode = CBGetCurrentVideoMode;
    r.SetCurrentVideoMode = CBSetCurrentVideoMode;
    mHolder.self = this;
}

cVideoOutDeviceBaseClass::~cVideoOutDeviceBaseClass()
{
    std::free(mHolder.record.name);
}

// The record is the first member of Holder, so both share one address and the cast reaches self.
// Moving record, or passing a PIDisplay that was not embedded in a Holder, would make this read
// unrelated memory.
cVideoOutDeviceBaseClass* cVideoOutDeviceBaseClass::Of(PIDisplay* record)
{
    return reinterpret_cast<Holder*>(record)->self;
}

void cVideoOutDeviceBaseClass::DeviceName(cWString const& name)
{
    // The old text is freed here, so a name pointer read from the record earlier is no longer
    // valid.
    std::free(mHolder.record.name);
    mHolder.record.name = Copy8(name);
}

bool cVideoOutDeviceBaseClass::EnumVideoMode(int, VideoInfo* info)
{
    return BestVideoMode(info);
}
