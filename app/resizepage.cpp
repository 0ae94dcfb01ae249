/*
 * Replaces the current project by a resized one: the new project is made first, the displays move
 * over to it, and only then is the old one deleted.
 */
#include "app/resizepage.h"

#include "project/convertproject.h"
#include "project/multiproject.h"
#include "project/projectchange.h"
#include "requester/reqprojectchange.h"
#include "tools/tooldry.h"

int ResizePage(int width, int height, int mode)
{
    ToolDry(65536 + 7);
    cMultiProject* old = cMultiProject::Current();
    cMultiProject* made = nullptr;
    if (old) {
        if (mode < 1) {
            made = MultiProject_NewEx(width, height, old->mName, old->mFrameRate, old->mPixelRatio, old->mFieldOrder,
                                      old->FirstFrame());
        } else {
            made = ConvertProject(old, width, height, static_cast<nField::eFieldOrder>(old->mFieldOrder),
                                  old->mFrameRate, false, false, old->mPixelRatio, false, 0, mode == 2);
            // A converted project that cannot be made current is deleted again, and clearing made
            // leads to the failure exit below with the old project kept.
            if (made && !MultiProject_Change(made->mID)) {
                MultiProject_Delete(made);
                made = nullptr;
            }
        }
    }
    if (!made) {
        ToolDry(7);
        return 0;
    }
    MultiProject_MultiDisplayChangeEx(old, made, 1);
    MultiProject_Delete(old);
    ToolDry(7);
    ReqProjectChange();
    return 1;
}
