// The custom brush image: one still image or a sequence of images of one size,
// reference counted, read through a one-image cache, and optionally linked on
// demand to the file it came from.
//
// Who defines what:
// - The record operations and the makers (Custombrush16From...) live in
//   brushimage.cpp.
// - The calls that need the custom brush tool record (CustomBrush16SetAnim,
//   SetCustombrush16Handle, GetCustombrush16Anim, GetToolCustombrush16Anim,
//   GetCustomBrushSizeIfPresent, GetCustomBrushSize, GetCustomBrushValue,
//   AnimBrushNextImage) are declared here and defined with the tool record;
//   until it exists brushtoolstandin.cpp stands in for them.
// - The cut tool's switches (sgKeep, sgOptimize) and CB_OptimizeSourceBrush are
//   defined with the cut tool and the source optimisation; until they exist
//   cuttoolstandin.cpp stands in for them.
#pragma once

#include "core/pixel.h"

class cPackAnim;
struct RGBABlock;
struct ToolContext;

struct cb_ImageAnim {
    int RefCount = 0;
    cPackAnim* Anim = nullptr;      // images of a sequence brush; null while not linked
    char* SourceFile = nullptr;     // file Anim is linked from on demand; null: in memory only
    RGBABlock* Image = nullptr;     // still brush: the image; sequence brush: cache of one image
    int ImageIndex = -1;            // image of Anim held by Image; -1 none
    int Width = 0, Height = 0;
    double Aspect = 1.0;
    int FieldOrder = 0;
    double FrameRate = 0.0;
    char* RemoveFile = nullptr;     // deleted when the record is freed

    // Still brush: takes the block over; drops sequence, cache and source file.
    void SetImage(RGBABlock* block);
    // Sequence brush: takes anim (may be null) over, copies path (may be null).
    void SetAnim(cPackAnim* anim, char const* path);
    // Links the sequence of a file-linked brush when it is not linked yet.
    void ActivatePackAnim();
    // Copies image index (-1: the one last asked for) into dest, resampled to its
    // size, without touching the cache. 0 (dest cleared) when there is no image.
    // Safe while another thread renders from the same record.
    int GetImage(int index, RGBABlock* dest);
    bool IsSequence() const { return Anim || SourceFile; }
};

// A new record (one reference) of that size; with makeAnim an empty sequence
// named "Custom Brush" too. Null on failure.
cb_ImageAnim* cb_NewAnim(int width, int height, double aspect, int makeAnim);
// Adds a reference; the same record (null for null).
cb_ImageAnim* cb_DuplicateAnim(cb_ImageAnim* anim);
// Drops a reference; the last frees everything and deletes RemoveFile.
void cb_FreeAnim(cb_ImageAnim* anim);
// The number of images (1 for a still brush or null).
int cb_GetSizeAnim(cb_ImageAnim* anim);
// The record's own block holding image index (-1: the image last asked for,
// else image 0); valid until the cache changes. Null for null or no memory.
RGBABlock* cb_GetImage(cb_ImageAnim* anim, int index);
// Appends the cached image as a new last image of the sequence: its id (not 0);
// 1 for a still
// brush, 0 without a cached block or when storing failed.
int cb_PutImage(cb_ImageAnim* anim);
// Frees the cache of a sequence brush (and its sequence when file-linked).
void cb_FlushImage(cb_ImageAnim* anim);
// Links the sequence if needed; the sequence, or null (also for null).
cPackAnim* cb_ActivatePackAnim(cb_ImageAnim* anim);

// Making the current custom brush. The block or sequence is taken over in every
// case (freed when no brush is made). 1 when the brush was installed.
int Custombrush16FromBlockHandle(ToolContext* ctx, RGBABlock* block, int hx, int hy);
int Custombrush16FromBlock(ToolContext* ctx, RGBABlock* block);
int Custombrush16FromAnim(ToolContext* ctx, cPackAnim* anim);

// Defined with the custom brush tool record.
// Hands the caller's reference to the context's custom brush tool; 1.
int CustomBrush16SetAnim(ToolContext* ctx, cb_ImageAnim* brush, int keep);
void SetCustombrush16Handle(ToolContext* ctx, int x, int y);
// The brush of the context's tool when it is the custom brush tool, else null.
cb_ImageAnim* GetCustombrush16Anim(ToolContext* ctx);
// The same, falling back to the custom brush tool record of the framework.
cb_ImageAnim* GetToolCustombrush16Anim(ToolContext* ctx);
int GetCustomBrushSizeIfPresent(int* w, int* h);
int GetCustomBrushSize(int* w, int* h, int* hx, int* hy);
void GetCustomBrushValue(ToolContext* ctx, int* w, int* h, double* rotation, int* border, Pixel* borderColor,
                         int* opaque, int* brushW, int* brushH, int* flipX, int* flipY, int* optimize,
                         int* opacityMapOn, int* antiAlias);
// Steps the brush animation once outside a stroke.
void AnimBrushNextImage(ToolContext* ctx);

// Defined with the cut tool and the source optimisation.
extern int sgKeep;
extern int sgOptimize;
void CB_OptimizeSourceBrush();
