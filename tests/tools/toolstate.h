// The tools' share of the page record a test may leave set: a running meta
// function (closed, which frees it and brings the mode it set aside back), the
// current tool and shape modes (which live on in the tool types, or are statics)
// and the shared drawing context, which may name a project or page the test has
// deleted.
#pragma once

#include "blend/toolcontext.h"
#include "project/himage.h"
#include "tools/metafonction.h"

inline void ForgetToolState()
{
    if (HImage.SetAsideShape)
        CloseMetaFonctionNoDry();
    HImage.CurrentTool = nullptr;
    HImage.CurrentShape = HImage.SetAsideShape = nullptr;
    HImage.ToolCtx = ToolContext{};
}
