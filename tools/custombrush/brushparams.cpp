/*
 * Carries the brush's settings between the tool's fields and other places: configuration text,
 * reset values and a second tool. Saving and loading pass numbers through ParFormat and ParcReader
 * as short text, and loading offers a field's present value as the default for its key. Loading,
 * resetting and duplicating end alike: once the plain fields are in place, derived state such as
 * the step is worked out again and StampImageIndex goes back to -1. Each entry point first turns
 * the NewTool into its Custombrush16Tool with AsCustombrush and gives up when that yields null.
 */
#include "tools/custombrush/brushparams.h"

#include "blend/imageblend.h"
#include "core/auid.h"
#include "core/clocale.h"
#include "core/mbstring.h"
#include "core/textnumber.h"
#include "core/wstring.h"
#include "raster/rgbablock.h"
#include "tools/brushes/opacitymapping.h"
#include "tools/custombrush/brushedit.h"
#include "tools/custombrush/brushhandle.h"
#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushpresets.h"
#include "tools/custombrush/custombrushtool.h"
#include "tools/drawmodes.h"
#include "tools/tooldry.h"
#include "tools/toolhooks.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Size of the reader's buffer in bytes, terminator included.
constexpr int kParValueSize = 512;

std::string ParFormat(char const* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a stack buffer and returns a copy; vsnprintf cuts longer text to 511 characters and
// still terminates it.
std::string ParFormat(char const* format, ...)
{
    char b[512];
    // %f writes the decimal separator of the locale in force, so this object is built first and
    // lives through the vsnprintf call. Under a comma locale 12.5 would be stored as 12,500000.
    nOS::cCLocale c;
    va_list args;
    va_start(args, format);
    std::vsnprintf(b, sizeof b, format, args);
    va_end(args);
    return b;
}

cWString ParW(char const* text)
{
    return cWString(text, cWString::eDefault);
}

// One key's value (the default when it is missing), read as 8-bit text of at most 511 characters.
class ParcReader {
public:
    ParcReader(cConfigPrefs* prefs, char const* section) : mPrefs(prefs), mSection(ParW(section)) {}
    // The result points into mValue and holds only until the next Read, so callers convert it at
    // once or finish parsing it first. The default is printed by the caller and takes the same
    // path as a stored value.
    char const* Read(char const* key, std::string const& def)
    {
        mValue[0] = 0;
        nToolHooks::LoadConfigPrefsString(mPrefs, mSection, ParW(key), mValue, ParW(def.c_str()), kParValueSize);
        // Terminates the text whatever length the hook wrote.
        mValue[kParValueSize - 1] = 0;
        return mValue;
    }
    // The field's own value is the default: with 7 in the field and no key, "7" is read back and
    // the field stays 7.
    void Int(char const* key, int* field) { *field = TextInt(Read(key, ParFormat("%d", *field))); }
    void Real(char const* key, double* field) { *field = TextReal(Read(key, ParFormat("%f", *field))); }

private:
    cConfigPrefs* mPrefs;
    cWString mSection;
    char mValue[kParValueSize];
};

// With Stamp at 1 the header offers no draw modes, otherwise the default RGBA lists. It depends on
// Stamp alone, so it has to run again after Stamp is written.
void ParDrawModeLists(Custombrush16Tool* t)
{
    if (t->Stamp == 1) {
        t->Header.ModePopup = nullptr;
        t->Header.ModeKeywords = nullptr;
    } else {
        t->Header.ModePopup = GetDefaultRGBAModePopup();
        t->Header.ModeKeywords = GetDefaultRGBAModePopupI18N();
    }
}

// Flushes whichever of the two brushes exist; the brushes themselves stay with the tool.
void ParFlushBrushes(Custombrush16Tool* t)
{
    if (t->Brush)
        cb_FlushImage(t->Brush);
    if (t->ChangedBrush)
        cb_FlushImage(t->ChangedBrush);
}

} // namespace

int CustomBrushImageCount(Custombrush16Tool* t)
{
    cb_ImageAnim* brush = t->ChangedBrush ? t->ChangedBrush : t->Brush;
    return brush ? cb_GetSizeAnim(brush) : 0;
}

void CustomBrushClampCurrentImage(Custombrush16Tool* t)
{
    const int n = CustomBrushImageCount(t);
    // The last valid index is n - 1: with 4 images, 7 becomes 3 and -2 becomes 0. The test for n
    // also keeps clamp from getting an upper bound of -1, below its lower one.
    t->CurrentImage = n > 0 ? std::clamp(t->CurrentImage, 0, n - 1) : 0;
}

int CustomBrushSaveParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t || !section)
        return 0;
    const cWString s = ParW(section);
    // Writes one key; the text is widened here so that the lines below can pass plain 8-bit
    // strings.
    auto put = [&](char const* key, std::string const& v) {
        nToolHooks::SaveConfigPrefsString(prefs, s, ParW(key), ParW(v.c_str()));
    };
    put("auid", cMBString(tool->Id.WString()).Chars());
    put("Opacity", ParFormat("%f", t->Opacity));
    put("Size", ParFormat("%f", t->Size));
    put("Jitter", ParFormat("%f", t->Jitter));
    put("Angle", ParFormat("%f", t->Angle));
    put("Width", ParFormat("%d", t->Width));
    put("Height", ParFormat("%d", t->Height));
    put("Rotation", ParFormat("%f", t->Rotation));
    put("FlipX", ParFormat("%d", t->FlipX));
    put("FlipY", ParFormat("%d", t->FlipY));
    put("BorderColor", ParFormat("%d %d %d", int(nPixel::Red(t->BorderColor)), int(nPixel::Green(t->BorderColor)), int(nPixel::Blue(t->BorderColor))));
    put("Dry", ParFormat("%d", t->Dry));
    put("Anim", ParFormat("%d", t->Anim));
    put("Opaque", ParFormat("%d", t->Opaque));
    // The cast gives the variadic call the int that %d needs; loading goes through an int in the
    // same way.
    put("SubPixel", ParFormat("%d", int(t->SubPixel)));
    put("Handle", ParFormat("%d", t->Handle));
    put("Optimize", ParFormat("%d", t->Optimize));
    put("Stamp", ParFormat("%d", t->Stamp));
    put("CenterX", ParFormat("%d", t->CenterX));
    put("CenterY", ParFormat("%d", t->CenterY));
    put("C_OPACITY", ParFormat("%d", t->C_OPACITY));
    put("C_SIZE", ParFormat("%d", t->C_SIZE));
    put("C_ANGLE", ParFormat("%d", t->C_ANGLE));
    put("C_ANIM", ParFormat("%d", t->C_ANIM));
    put("C_JITTER", ParFormat("%d", t->C_JITTER));
    // Two decimals are kept here, six for the %f keys: 3.14159 is stored as 3.14.
    put("Step", ParFormat("%.2f", t->Step));
    put("StepVal", ParFormat("%.2f", t->StepVal));
    put("StepOn", ParFormat("%d", t->StepOn));
    put("Mode", ParFormat("%d", tool->DrawMode));
    put("OpacityMap_On", ParFormat("%d", t->OpacityMap_On));
    // The curves go into the same section as the keys, under whatever names SaveOpacityLISTSection
    // uses.
    if (t->OpacityCurves)
        SaveOpacityLISTSection(prefs, section, t->OpacityCurves);
    put("CurrentImage", ParFormat("%d", t->CurrentImage));
    return 1;
}

int CustomBrushLoadParam(NewTool* tool, cConfigPrefs* prefs, char const* section)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t || !section)
        return 0;
    // These three are owned by the tool. Each is nulled right after its release because the import
    // below can end the load early, and the tool must not keep freed pointers then.
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    std::free(t->ImageFileName);
    t->ImageFileName = nullptr;
    std::free(t->ImageFilePath);
    t->ImageFilePath = nullptr;

    ParcReader r(prefs, section);
    // Preset images are read by name from the brush folder (values up to 4000 characters).
    char name[4001];
    name[0] = 0;
    nToolHooks::LoadConfigPrefsString(prefs, ParW(section), L"ImageFileName", name, L"", sizeof name);
    name[sizeof name - 1] = 0;
    if (name[0] && !CustomBrushSkipPresetImage()) {
        t->ImageFileName = ToolStrDup(name);
        // ImageFileName has to be set before the call: import mode 1 takes the name from the tool,
        // and the path argument stays null. A failure returns before any other key is read, so the
        // remaining settings keep their values.
        if (!t->ImageFileName || !tool->Import || !tool->Import(tool, nullptr, 1) || !t->Brush)
            return 0;
    }

    // The returned text lies in the reader's buffer, not in the temporary string that supplied the
    // default, so it is still valid on the next line. An invalid id leaves the tool's own in
    // place.
    char const* id = r.Read("auid", cMBString(tool->Id.WString()).Chars());
    if (cAuid::IsValid(id))
        tool->Id = cAuid(id, "tool");
    r.Real("Opacity", &t->Opacity);
    r.Real("Size", &t->Size);
    r.Real("Jitter", &t->Jitter);
    r.Real("Angle", &t->Angle);
    // CustomBrushImport sets Width, Height and the centre from the image, so the import comes
    // before these reads: a stored key overrides the image's value and a missing one keeps it.
    r.Int("Width", &t->Width);
    r.Int("Height", &t->Height);
    r.Real("Rotation", &t->Rotation);
    r.Int("FlipX", &t->FlipX);
    r.Int("FlipY", &t->FlipY);
    {
        int rgb[3] = {int(nPixel::Red(t->BorderColor)), int(nPixel::Green(t->BorderColor)), int(nPixel::Blue(t->BorderColor))};
        char const* v = r.Read("BorderColor", ParFormat("%d %d %d", rgb[0], rgb[1], rgb[2]));
        // Parses the components in place in the reader's buffer, so no other Read may come before
        // the loop ends. "10 20" sets red and green and leaves blue as it was.
        for (int& c : rgb) {
            char const* end = nullptr;
            const long long n = TextLong(v, &end);
            if (end == v)
                break; // this and the following components keep their values
            // Only the low eight bits count: 300 becomes 44 and -1 becomes 255.
            c = int(n & 0xff);
            v = end;
        }
        // The stored text has no alpha, so the colour is made opaque.
        t->BorderColor = nPixel::Make(255, unsigned(rgb[0]), unsigned(rgb[1]), unsigned(rgb[2]));
    }
    r.Int("Stamp", &t->Stamp);
    r.Int("Dry", &t->Dry);
    {
        // Int needs an int to write to, so the flag passes through a local and any nonzero number
        // becomes 1.
        int sub = t->SubPixel;
        r.Int("SubPixel", &sub);
        t->SubPixel = sub != 0 ? 1 : 0;
    }
    r.Int("Anim", &t->Anim);
    r.Int("Opaque", &t->Opaque);
    r.Int("Handle", &t->Handle);
    r.Int("Optimize", &t->Optimize);
    r.Int("CenterX", &t->CenterX);
    r.Int("CenterY", &t->CenterY);
    r.Int("C_OPACITY", &t->C_OPACITY);
    r.Int("C_SIZE", &t->C_SIZE);
    r.Int("C_ANGLE", &t->C_ANGLE);
    r.Int("C_ANIM", &t->C_ANIM);
    r.Int("C_JITTER", &t->C_JITTER);
    t->Step = TextInt(r.Read("Step", ParFormat("%.2f", t->Step)));
    r.Real("StepVal", &t->StepVal);
    r.Int("StepOn", &t->StepOn);
    r.Int("Mode", &tool->DrawMode);
    r.Int("OpacityMap_On", &t->OpacityMap_On);
    if (t->OpacityCurves)
        LoadOpacityLISTSection(prefs, section, t->OpacityCurves);
    r.Int("CurrentImage", &t->CurrentImage);
    // Needs both the index just read and the brush imported above, since the limit is that brush's
    // image count.
    CustomBrushClampCurrentImage(t);

    // Derived state follows once the keys are in: the blend function comes from DrawMode, the
    // lists from Stamp, the step from StepOn and StepVal.
    t->BlendII = GetFoncBlendII(tool->DrawMode);
    ParDrawModeLists(t);
    CustombrushUpdateStep(t);
    t->StampImageIndex = -1;
    ParFlushBrushes(t);
    return 1;
}

void CustomBrushResetParam(NewTool* tool)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return;
    ToolDry(0);
    CloseCustomBrushEdit();
    // The size returns to that of the source brush, because the changed one is freed below.
    // Without a brush the old numbers stay.
    if (t->Brush) {
        t->Width = t->Brush->Width;
        t->Height = t->Brush->Height;
    }
    t->Border = 0;
    t->Rotation = 0;
    t->FlipX = 0;
    t->FlipY = 0;
    t->Opaque = 0;
    t->Optimize = 0;
    t->Handle = 0;
    t->C_OPACITY = 0;
    t->Opacity = 100;
    t->C_SIZE = 0;
    t->Size = 100;
    t->C_JITTER = 0;
    t->Jitter = 0;
    t->C_ANGLE = 0;
    t->Angle = 0;
    // Mode 3 is "loop" in the table that CmdAnimMode searches.
    t->Anim = 3;
    t->Dry = 0;
    t->SubPixel = 0;
    t->StepOn = 1;
    t->StepVal = 12.5;
    CustombrushUpdateStep(t);
    // The old curves are released before their replacement is made, so the tool never owns two
    // lists.
    FreeOpacityLIST(t->OpacityCurves);
    t->OpacityCurves = CreateOpacityLIST(tool->Name ? tool->Name : "");
    InstallOpacityLIST(t->OpacityCurves);
    t->OpacityMap_On = 0;
    t->AntiAlias = 1;
    // With ChangedBrush gone, the unmodified Brush is again the one in use.
    if (t->ChangedBrush) {
        cb_FreeAnim(t->ChangedBrush);
        t->ChangedBrush = nullptr;
    }
    t->StampImageIndex = -1;
    if (t->Brush)
        cb_FlushImage(t->Brush);
    rgbablock_free(t->IconImage);
    t->IconImage = nullptr;
    rgbablock_free(t->StampImage);
    t->StampImage = nullptr;
    // These calls come last, when the size, handle and flags hold their reset values and the
    // cached images are gone.
    CalcHandle(t);
    ChangeStampMode(t, 0);
    CustombrushRedrawInterface(t);
}

// Builds a fresh tool and copies the settings into it. Strings, curves and brushes are duplicated,
// so either tool can be freed without touching the other. The Id is not copied and stays as
// GetCustombrush16Tool left it.
NewTool* CustombrushDuplicate(NewTool* tool)
{
    Custombrush16Tool* t = AsCustombrush(tool);
    if (!t)
        return nullptr;
    NewTool* made = GetCustombrush16Tool();
    Custombrush16Tool* d = AsCustombrush(made);
    if (!d)
        return nullptr;
    if (tool->Name) {
        // The copy is made before the old name is freed, so a failed allocation leaves the new
        // tool with the name it had. The curves below follow the same order.
        if (char* name = ToolStrDup(tool->Name)) {
            std::free(made->Name);
            made->Name = name;
        }
    }
    made->Type = tool->Type;
    made->DrawMode = tool->DrawMode;
    made->Edit = tool->Edit;
    made->Duplicate = CustombrushDuplicate;
    d->Opacity = t->Opacity;
    d->Size = t->Size;
    d->Jitter = t->Jitter;
    d->Angle = t->Angle;
    d->SubPixel = t->SubPixel;
    d->Width = t->Width;
    d->Height = t->Height;
    d->Rotation = t->Rotation;
    d->FlipX = t->FlipX;
    d->FlipY = t->FlipY;
    d->Border = t->Border;
    d->BorderColor = t->BorderColor;
    d->Anim = t->Anim;
    d->Opaque = t->Opaque;
    d->Handle = t->Handle;
    d->Optimize = t->Optimize;
    d->Dry = t->Dry;
    d->C_OPACITY = t->C_OPACITY;
    d->C_SIZE = t->C_SIZE;
    d->C_ANGLE = t->C_ANGLE;
    d->C_ANIM = t->C_ANIM;
    d->C_JITTER = t->C_JITTER;
    d->StepOn = t->StepOn;
    d->StepVal = t->StepVal;
    d->CenterX = t->CenterX;
    d->CenterY = t->CenterY;
    d->Stamp = t->Stamp;
    d->CurrentImage = t->CurrentImage;
    d->OpacityMap_On = t->OpacityMap_On;
    if (t->OpacityCurves) {
        if (OpacityLIST* curves = DuplicateOpacityLIST(t->OpacityCurves)) {
            FreeOpacityLIST(d->OpacityCurves);
            d->OpacityCurves = curves;
        }
    }
    d->AntiAlias = t->AntiAlias;
    // The new tool may come with a brush of its own, which must be released before the pointer is
    // replaced.
    if (d->Brush)
        cb_FreeAnim(d->Brush);
    d->Brush = t->Brush ? cb_DuplicateAnim(t->Brush) : nullptr;
    d->ChangedBrush = t->ChangedBrush ? cb_DuplicateAnim(t->ChangedBrush) : nullptr;
    ParFlushBrushes(t);
    d->StampImageIndex = -1;
    ParDrawModeLists(d);
    CustombrushUpdateStep(d);
    d->BlendII = GetFoncBlendII(made->DrawMode);
    return made;
}
