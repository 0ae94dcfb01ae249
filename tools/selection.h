// The selection mask of the current project (the record is blend/selectionmask.h):
// creation, the fifteen operations and its undo records. A selection whose mask is not of the page size is remade, and every
// operation checks the sizes of the blocks it works on.
#pragma once

struct SelectionMask;
struct ByteBlock;
struct MaskBlock;
struct FShape;

// The current project's selection, made on first use (and remade when the page
// size changed); null without a project or memory.
SelectionMask* GetSelectionMask();

void sm_free(SelectionMask* s);
void sm_setmode(SelectionMask* s, int mode);
void sm_setsmooth(SelectionMask* s, int smooth);
void sm_shape(SelectionMask* s, FShape* shape);
void sm_position(SelectionMask* s, int, int, int);
void sm_wrap(SelectionMask* s, int, int, int);
void sm_dry(SelectionMask* s);
ByteBlock* sm_initsource(SelectionMask* s);
void sm_wet(SelectionMask* s, int x, int y, int w, int h);
void sm_clear(SelectionMask* s, int fill);
void sm_invert(SelectionMask* s);
void sm_blendmask(SelectionMask* s, const MaskBlock* stroke, int x, int y, int w, int h);
int sm_testempty(SelectionMask* s);
int sm_getzone(SelectionMask* s, int* x, int* y, int* w, int* h);
void sm_move(SelectionMask* s, double dx, double dy, int flags);

// Records the rectangle of the mask as one undo step "Selection".
void MakeUndoSelection(SelectionMask* s, int x, int y, int w, int h);
// The rectangle packed row by row (ByteRun1); null, size 0, on failure.
unsigned char* CompressSelection(SelectionMask* s, int x, int y, int w, int h, int* size);
int UndoSelectionU(void* record);
int RedoSelectionU(void* record);
int SizeSelectionU(void* record);
void FreeSelectionU(void* record);

// mul255: the rounded 8-bit product.
constexpr unsigned Mul255(unsigned a, unsigned b)
{
    const unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}
