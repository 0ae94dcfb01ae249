#include "tools/custombrush/brushimage.h"
#include "tools/custombrush/brushpanel.h"
#include "tools/custombrush/brushparams.h"
#include "tools/custombrush/brushparamscmd.h"
#include "tools/custombrush/brushpresets.h"
#include "tools/custombrush/brushpreview.h"
#include "tools/custombrush/custombrushtool.h"

#include <cstdlib>
#include <unistd.h>

void CustombrushFillSlots(NewTool* tool)
{
    tool->Edit = EditCustomBrushTool;
    tool->SaveParam = CustomBrushSaveParam;
    tool->LoadParam = CustomBrushLoadParam;
    tool->Import = CustomBrushImport;
    tool->Export = CustomBrushExport;
    tool->ResetParam = CustomBrushResetParam;
    tool->ToolCMD = CustomBrushToolCMD;
    tool->IncreaseTool = CustombrushIncreaseTool;
    tool->DecreaseTool = CustombrushDecreaseTool;
    tool->GetImage = CustomBrushGetImage;
    tool->Preview = CustombrushPreview;
}

void CustombrushDeletePresetImage(Custombrush16Tool* t)
{
    // Only a file of the brush folder goes with its preset.
    if (!t || !CustomBrushInBrushFolder(t->ImageFilePath))
        return;
    if (t->ImageFileKind == 1) {
        // The brush still reads the file: it goes with the brush's last holder.
        if (t->Brush) {
            std::free(t->Brush->RemoveFile);
            t->Brush->RemoveFile = ToolStrDup(t->ImageFilePath);
        }
    } else if (t->ImageFileKind == 2) {
        unlink(t->ImageFilePath);
    }
}
