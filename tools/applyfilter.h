// The apply-operation driver: every undoable operation over the current layer's
// images (filters, shape applies over frames, clears, plug-in sequences, page
// flips) runs through ApplyFilter16. It chooses the images (the current one, or
// the layer panel's selection on an animation layer), makes each current, calls
// the operation, applies preserve transparency and the stencil, keeps undo,
// shows a gauge the user can stop and refreshes the displays.
#pragma once

struct ToolContext;

struct FilterFonc {
    char const* name = nullptr;  // undo name and the name of the saved-frames sequence
    char const* title = nullptr; // the gauge's title
    int (*begin)(FilterFonc*) = nullptr;   // may be null; 0 refuses the run
    // Per image: (record, index in the range, last index); 0 stops a range run.
    int (*apply)(FilterFonc*, int index, int last) = nullptr;
    int (*finish)(FilterFonc*) = nullptr;  // may be null
    int noStencil = 0;
    int noRefresh = 0;  // a range run refreshes the displays once, at the end
    int sameSeed = 0;   // every image of a range starts from the same random seed
    ToolContext* context = nullptr; // set by the driver
    int first = 0;
    int last = 0;
    int count = 0;
    double position = 0;
    int field = 0;
    void* user1 = nullptr; // the caller's; never touched by the driver
    void* user2 = nullptr;
    void* user3 = nullptr;
};

// The run in progress, null when none.
extern FilterFonc* CurFilterFonc;

// Runs the operation: 0 when refused (a layer that cannot be painted, an image
// range outside the layer), else the number of images of the range.
int ApplyFilter16(FilterFonc* op);
// A plain per-image function fn(index, count, data) run through ApplyFilter16.
int ExecSequenceFilter(char const* name, char const* title, int (*fn)(int, int, void*), void* data);
// The per-image callback ExecSequenceFilter installs.
int FoncExec(FilterFonc* op, int index, int last);
// Whether effect commands should refresh the display themselves: 0 only while a
// run with noRefresh is in progress.
int FilterNeedRefresh();
