/*
 * Holds brush pictures in reference-counted records that carry a still image, a sequence, or the
 * path of a file opened as a sequence on first need. For a sequence, Image caches one picture and
 * ImageIndex tells which; for a still brush Image is the brush itself. The functions that need the
 * sequence call ActivatePackAnim first, and cb_FlushImage releases what can be decoded again. The
 * Custombrush16From functions wrap a block or a sequence in a record and make it the current
 * brush.
 */
#include "tools/custombrush/brushimage.h"

#include "blend/toolcontext.h"
#include "core/fileutils.h"
#include "core/wstring.h"
#include "formats/alphamode.h"
#include "formats/imageinfo.h"
#include "project/multiproject.h"
#include "project/packanim.h"
#include "project/sourceclip.h"
#include "raster/blocklimits.h"
#include "raster/field.h"
#include "raster/rgbablock.h"
#include "tools/shapeactivate.h"
#include "tools/toolhooks.h"
#include "tools/tooltype.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

char* CopyText(char const* text)
{
    if (!text)
        return nullptr;
    std::size_t const n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(n));
    if (copy)
        std::memcpy(copy, text, n);
    return copy;
}

// Decodes image index of the sequence into block (of the brush size).
bool Decode(cb_ImageAnim* anim, RGBABlock* block, int index)
{
    return anim->Anim && anim->Anim->GetImage(block, index) != 0;
}

} // namespace

// Takes over the block and drops the sequence and the path, since a path left behind would make
// ActivatePackAnim open the old file over the new image.
void cb_ImageAnim::SetImage(RGBABlock* block)
{
    delete Anim;
    Anim = nullptr;
    if (Image != block)
        rgbablock_free(Image);
    Image = block;
    std::free(SourceFile);
    SourceFile = nullptr;
    ImageIndex = -1;
}

void cb_ImageAnim::SetAnim(cPackAnim* anim, char const* path)
{
    if (Anim != anim)
        delete Anim;
    Anim = anim;
    rgbablock_free(Image);
    Image = nullptr;
    // Copied before the old path is freed, because path may be the record's own SourceFile.
    char* copy = CopyText(path);
    std::free(SourceFile);
    SourceFile = copy;
    ImageIndex = -1;
}

void cb_ImageAnim::ActivatePackAnim()
{
    // A failed opening leaves Anim null and SourceFile set, so the next call tries again.
    if (!SourceFile || Anim)
        return;
    cWString const path(SourceFile, cWString::eUTF8);
    ImageInfo info;
    if (!nToolHooks::FileFullInfo(path, &info) || info.width < 1 || info.height < 1 || info.frameCount < 1)
        return;
    auto* clip = new (std::nothrow)
        cPackAnimParent(path, GetAlphaLoadMode(), 0, info.frameCount - 1, info.width, info.height,
                        nField::eFieldOrder(0), info.width, info.height, nField::eFieldOrder(0), info.frameCount,
                        false, 0);
    if (!clip)
        return;
    auto* anim = new (std::nothrow) cPackAnim(info.width, info.height, clip->GetLink(0));
    if (!anim || anim->Count() < 1) {
        // The clip is held by nobody but the empty sequence: release both.
        delete anim;
        if (!ParentRefCount(clip->GetLink(0)))
            delete clip;
        return;
    }
    Anim = anim;
}

// Copies a picture into the caller's block without disturbing the cached one, decoding into a
// temporary block when the index differs. A negative index means the cached picture, or 0 when no
// index is set. If no picture can be had, dest is cleared and the result is 0.
int cb_ImageAnim::GetImage(int index, RGBABlock* dest)
{
    if (!dest || !dest->pixels)
        return 0;
    ActivatePackAnim();
    if (index < 0)
        index = ImageIndex < 0 ? 0 : ImageIndex;
    RGBABlock const* from = nullptr;
    RGBABlock* temporary = nullptr;
    if (!Anim) {
        from = Image;
    } else if (Image && ImageIndex == index) {
        from = Image;
    } else {
        temporary = AllocOutsideBlock(Width, Height);
        if (temporary && Anim->GetImage(temporary, index))
            from = temporary;
    }
    int result = 0;
    if (from && from->pixels) {
        nField::Blit(from, nField::kFrame, dest, nField::kFrame);
        result = 1;
    } else {
        rgbablock_clear(dest, 0);
    }
    rgbablock_free(temporary);
    return result;
}

cb_ImageAnim* cb_NewAnim(int width, int height, double aspect, int makeAnim)
{
    auto* anim = new (std::nothrow) cb_ImageAnim;
    if (!anim)
        return nullptr;
    // The caller holds this one reference and gives it back through cb_FreeAnim.
    anim->RefCount = 1;
    anim->Width = width;
    anim->Height = height;
    anim->Aspect = aspect;
    if (cMultiProject* project = cMultiProject::Current()) {
        anim->FrameRate = project->mFrameRate;
        anim->FieldOrder = project->mFieldOrder;
    }
    if (makeAnim) {
        anim->Anim = AnimInitAnimEx("Custom Brush", width, height);
        if (!anim->Anim) {
            delete anim;
            return nullptr;
        }
    }
    return anim;
}

cb_ImageAnim* cb_DuplicateAnim(cb_ImageAnim* anim)
{
    // The record is shared, not copied, so a change made through one holder is seen by the others.
    if (anim)
        ++anim->RefCount;
    return anim;
}

void cb_FreeAnim(cb_ImageAnim* anim)
{
    if (!anim || --anim->RefCount > 0)
        return;
    rgbablock_free(anim->Image);
    // The sequence goes before the file is removed, as it may still have it open.
    delete anim->Anim;
    if (anim->RemoveFile)
        nOS::nFileUtils::Remove(anim->RemoveFile, false);
    std::free(anim->RemoveFile);
    std::free(anim->SourceFile);
    delete anim;
}

int cb_GetSizeAnim(cb_ImageAnim* anim)
{
    if (!anim)
        return 1;
    anim->ActivatePackAnim();
    return anim->Anim ? anim->Anim->Count() : 1;
}

// The returned block stays the record's and is overwritten when another index is asked for. With
// picture 3 of a sequence cached, -1 and 3 return it as it is and 4 decodes over it.
RGBABlock* cb_GetImage(cb_ImageAnim* anim, int index)
{
    if (!anim)
        return nullptr;
    anim->ActivatePackAnim();
    if (!anim->Image) {
        anim->Image = AllocOutsideBlock(anim->Width, anim->Height);
        if (!anim->Image)
            return nullptr;
        if (!anim->Anim)
            return anim->Image;
        if (index < 0)
            index = anim->ImageIndex < 0 ? 0 : anim->ImageIndex;
        Decode(anim, anim->Image, index);
        anim->ImageIndex = index;
        return anim->Image;
    }
    if (!anim->Anim || index < 0 || index == anim->ImageIndex)
        return anim->Image;
    Decode(anim, anim->Image, index);
    anim->ImageIndex = index;
    return anim->Image;
}

int cb_PutImage(cb_ImageAnim* anim)
{
    if (!anim)
        return 0;
    // A still brush has nothing to append: Image already is the brush.
    if (!anim->IsSequence())
        return 1;
    anim->ActivatePackAnim();
    if (!anim->Image || !anim->Anim)
        return 0;
    // Count is the position after the last picture: with pictures 0 to 2 present, the new one goes
    // to 3.
    int const pos = anim->Anim->Count();
    int const result = anim->Anim->PutNewImage(anim->Image, pos, 0);
    anim->ImageIndex = pos;
    return result;
}

void cb_FlushImage(cb_ImageAnim* anim)
{
    // A still image has no source to be decoded from again, so it is kept.
    if (!anim->IsSequence())
        return;
    rgbablock_free(anim->Image);
    anim->Image = nullptr;
    // A sequence without a path could not be reopened and would be lost. ImageIndex is kept, so
    // cb_GetImage with -1 decodes the same picture again.
    if (anim->SourceFile) {
        delete anim->Anim;
        anim->Anim = nullptr;
    }
}

cPackAnim* cb_ActivatePackAnim(cb_ImageAnim* anim)
{
    if (!anim)
        return nullptr;
    anim->ActivatePackAnim();
    return anim->Anim;
}

namespace {

// Makes the custom brush tool current and hands it the record; then the
// handle and the optimisation of the cut settings.
void Install(ToolContext* ctx, cb_ImageAnim* brush, int keep)
{
    SetDefaultCurrentTools();
    ChangeToolType(5, 0);
    CustomBrush16SetAnim(ctx, brush, keep);
}

} // namespace

// Takes over block from the call on and frees it on the failing paths, so the caller must not use
// it after a 0.
int Custombrush16FromBlockHandle(ToolContext* ctx, RGBABlock* block, int hx, int hy)
{
    if (!block)
        return 0;
    if (!block->pixels) {
        rgbablock_free(block);
        return 0;
    }
    cb_ImageAnim* brush = cb_NewAnim(block->width, block->height, ctx ? ctx->Aspect : 1.0, 0);
    if (!brush) {
        rgbablock_free(block);
        return 0;
    }
    brush->SetImage(block);
    Install(ctx, brush, sgKeep);
    // Comes after Install, so the requested handle has the last word over one set while the brush
    // was installed.
    SetCustombrush16Handle(ctx, hx, hy);
    if (sgOptimize)
        CB_OptimizeSourceBrush();
    return 1;
}

int Custombrush16FromBlock(ToolContext* ctx, RGBABlock* block)
{
    if (!block)
        return 0;
    return Custombrush16FromBlockHandle(ctx, block, block->width / 2, block->height / 2);
}

int Custombrush16FromAnim(ToolContext* ctx, cPackAnim* anim)
{
    if (!anim)
        return 0;
    cb_ImageAnim* brush = cb_NewAnim(anim->Width(), anim->Height(), ctx ? ctx->Aspect : 1.0, 0);
    if (!brush) {
        delete anim;
        return 0;
    }
    // No path is recorded, so cb_FlushImage keeps this sequence instead of dropping it for a later
    // reopening.
    brush->SetAnim(anim, nullptr);
    Install(ctx, brush, 0);
    if (sgOptimize)
        CB_OptimizeSourceBrush();
    return 1;
}
