#include "project/preservemode.h"

#include "project/himage.h"
#include "project/multiproject.h"
#include "project/projecthooks.h"

namespace {

constexpr int kToolDryPreserve = 12;

int sgPreserve = 0;

// The drawing context protects the rows of the field that is not edited.
void ApplyToContext()
{
    ToolContext& c = HImage.ToolCtx;
    c.LineProtect = (sgPreserve & kPreserveField1) ? 2 : (sgPreserve & kPreserveField2) ? 1 : 0;
    c.LineProtectOther = (sgPreserve & kPreserveField1) ? 1 : (sgPreserve & kPreserveField2) ? 2 : 0;
    c.PreserveMode = sgPreserve;
    c.Preserve = sgPreserve != 0;
}

void RefreshCurrentDisplay()
{
    if (cMultiProject* project = cMultiProject::Current())
        project->RefreshDisplay();
}

void Flip(int bit, bool refresh)
{
    sgPreserve ^= bit;
    ApplyToContext();
    nProjectHooks::ToolDry(kToolDryPreserve);
    TestPreserveButon();
    if (refresh)
        RefreshCurrentDisplay();
}

void Set(int bit, bool on)
{
    if (bool(sgPreserve & bit) != on)
        sgPreserve ^= bit;
    ApplyToContext();
    nProjectHooks::ToolDry(kToolDryPreserve);
    TestPreserveButon();
}

} // namespace

int GetCurrentPreserveMode()
{
    return sgPreserve;
}

int SetCurrentPreserveMode(int mode)
{
    if (mode == sgPreserve)
        return sgPreserve;
    for (int bit : {kPreserveTrans, kPreserveRed, kPreserveGreen, kPreserveBlue})
        if ((mode ^ sgPreserve) & bit)
            Flip(bit, true);
    for (int bit : {kPreserveField2, kPreserveField1}) {
        if ((mode ^ sgPreserve) & bit) {
            sgPreserve ^= bit;
            ApplyToContext();
            nProjectHooks::ToolDry(kToolDryPreserve);
        }
    }
    return sgPreserve;
}

void TogglePTrans()
{
    Flip(kPreserveTrans, true);
}

void TogglePRed()
{
    Flip(kPreserveRed, true);
}

void TogglePGreen()
{
    Flip(kPreserveGreen, true);
}

void TogglePBlue()
{
    Flip(kPreserveBlue, true);
}

void PreserveTransReplaceOn()
{
    Set(kPreserveTrans, true);
}

void PreserveTransReplaceOff()
{
    Set(kPreserveTrans, false);
}

int PreserveTransReplaceTest()
{
    return (sgPreserve & kPreserveTrans) ? 1 : 0;
}

void TestPreserveButon()
{
    if ((sgPreserve & kPreserveColours) == kPreserveColours) {
        sgPreserve &= ~kPreserveColours;
        nProjectHooks::ToolDry(kToolDryPreserve);
    }
    nProjectHooks::ShowPreserveMode(sgPreserve);
}
