// The selection of a project: an 8-bit mask of the image size (0 not selected,
// 255 selected, soft between), with its operations in slots. Made on first use
// by GetSelectionMask (tools/), owned by the project, freed through sm_free.
#pragma once

struct ByteBlock;
struct MaskBlock;
struct FShape;

struct SelectionMask {
    ByteBlock* source = nullptr; // dry copy of the mask, made on demand
    ByteBlock* mask = nullptr;   // the selection
    int wetX = 0, wetY = 0, wetW = 0, wetH = 0; // changed since the last dry; 0 size: none
    int changeCount = 0;
    int empty = 1;               // 1: known to hold only zeros
    int mode = 0;                // 0 add, 1 subtract (sm_blendmask)
    int smooth = 0;
    void (*sm_dry)(SelectionMask*) = nullptr;
    ByteBlock* (*sm_initsource)(SelectionMask*) = nullptr;
    void (*sm_wet)(SelectionMask*, int x, int y, int w, int h) = nullptr;
    void (*sm_free)(SelectionMask*) = nullptr;
    void (*sm_clear)(SelectionMask*, int fill) = nullptr;
    void (*sm_invert)(SelectionMask*) = nullptr;
    void (*sm_setmode)(SelectionMask*, int mode) = nullptr;
    void (*sm_setsmooth)(SelectionMask*, int smooth) = nullptr;
    void (*sm_shape)(SelectionMask*, FShape*) = nullptr;
    void (*sm_blendmask)(SelectionMask*, const MaskBlock* stroke, int x, int y, int w, int h) = nullptr;
    int (*sm_testempty)(SelectionMask*) = nullptr;
    void (*sm_move)(SelectionMask*, double dx, double dy, int flags) = nullptr;
    void (*sm_position)(SelectionMask*, int, int, int) = nullptr;
    void (*sm_wrap)(SelectionMask*, int, int, int) = nullptr;
    int (*sm_getzone)(SelectionMask*, int* x, int* y, int* w, int* h) = nullptr;
};
