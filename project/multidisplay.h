// The record by which a project talks to one of its display windows. The window
// fills it and registers it with its project (MultiProject_AddDisplay); the
// project sends it commands, refreshes, previews and overlay drawing through it.
#pragma once

class cMultiProject;
class cHudContext;
struct HReq;

struct MultiDisplay {
    // Master displays (kind bit 0x1) are the project's main windows.
    enum : int { kMaster = 0x1 };
    // Flag bit 0x1: deferred; refreshes reach it only while it is the draw display.
    enum : unsigned long { kDeferred = 0x1 };

    MultiDisplay* mNext = nullptr;
    int mKind = 0;
    unsigned long mFlags = 0;
    cMultiProject* mProject = nullptr;
    char const* mName = nullptr;
    // Pending refresh rectangle, edges included, and how many refreshes it gathers.
    int mPendingLeft = 0, mPendingTop = 0, mPendingRight = 0, mPendingBottom = 0;
    int mPendingCount = 0;

    void (*mRefresh)(MultiDisplay*, int x, int y, int w, int h, unsigned long flags) = nullptr;
    void (*mRefreshPixel)(MultiDisplay*, int x, int y, unsigned long flags) = nullptr;
    void (*mClose)(MultiDisplay*, int flags) = nullptr;
    int (*mPointerWrap)(MultiDisplay*, double x, double y, double* px, double* py) = nullptr;
    void (*mCommand)(MultiDisplay*, void* data, int command) = nullptr;
    void (*mPreviewLine)(MultiDisplay*, double, double, double, double, unsigned long) = nullptr;
    void (*mPreviewEllipse)(MultiDisplay*, double, double, double, double, double,
                            unsigned long) = nullptr;
    void (*mPreviewHandle)(MultiDisplay*, double, double, double, unsigned long) = nullptr;
    void (*mPreviewText)(MultiDisplay*, double, double, char const*, unsigned long) = nullptr;
    void (*mPreviewClear)(MultiDisplay*) = nullptr;
    void (*mSelectionChanged)(MultiDisplay*) = nullptr;
    cHudContext* (*mOverlay)(MultiDisplay*) = nullptr;

    // Filled by the project when the display is added.
    int (*mHostPointerWrap)(MultiDisplay*, HReq*, double*, double*, int, int, int, int) = nullptr;
    void (*mHostDraw)(MultiDisplay*) = nullptr;

    bool IsMaster() const { return (mKind & kMaster) != 0; }
};
