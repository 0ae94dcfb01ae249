// The path menu of a point parameter: record its track with the pixel
// tracker or the stroke recorder, copy into it the track of another point of
// the stack or of a motion path, make a motion path from it, open the path
// manager, or reset it. Every copy is made at the time of the choice.
#pragma once

#include "core/wstring.h"

#include <climits>

class PopTool;
struct KeyFrame;

namespace nFilterStack {

class cParameter;
class cStack;

class cPathMenu {
public:
    // Menu ids.
    enum : int {
        kPathManager = 0,
        kPixelTracker = 1,
        kStrokeRecorder = 2,
        kReset = 3,
        kResetKeys = 5,
        kFirstPoint = 100000,
        kNewPath = 200001,
        kFirstPath = 200002,
    };

    explicit cPathMenu(cStack* stack) : mStack(stack) {}
    virtual ~cPathMenu() = default;

    // Builds the menu, shows it at the pointer and carries out the choice.
    void OpenMenu(char const* title, cParameter* param);
    // The menu; null when no builder can be had.
    PopTool* BuildMenu() const;
    // Carries out a menu answer for the parameter; a negative one does nothing.
    void Choose(int answer, char const* title, cParameter* param);
    // The point parameter a point line's id names; null when none.
    cParameter* Target(int id) const;
    // A new motion path named by the user; null when cancelled.
    KeyFrame* NewPath();

private:
    cStack* mStack;
};

// Adds a line (prefix + name, id counting up) per point parameter inside p,
// depth first; lines whose id would reach limit are counted but not added.
void EnumeratePointParameters(PopTool* menu, cParameter* p, int& id, cWString const& prefix, int limit = INT_MAX);
// The index-th point parameter inside p in the same walk; null when the walk ends first.
cParameter* FindParameter(cParameter* p, int& index);

} // namespace nFilterStack
