#include "pluginhost/scriptinput.h"

#include "core/fileutils.h"
#include "core/mbstring.h"
#include "display/screenmarks.h"
#include "platform/mousechange.h"
#include "pluginhost/metacancel.h"
#include "pluginhost/runquorvel.h"
#include "pluginhost/scriptdir.h"
#include "pluginhost/scriptheader.h"
#include "pluginhost/scriptlist.h"
#include "pluginhost/scriptpanel.h"
#include "project/currentproject.h"
#include "project/displaypreview.h"
#include "project/himage.h"
#include "raster/pointdevice.h"
#include "tools/axislock.h"
#include "tools/mainpanel.h"
#include "tools/metafonction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <strings.h>
#include <sys/stat.h>

// Besides naming the mode, -1 after a run tells ExecMetaQuorvelScript that the script ended the
// mode.
int MetaQuorvelPresentMode = -1;
int GCycle = 0;

namespace {

// The active script's name, at most this many bytes.
constexpr std::size_t kPresentNameSize = 4095;
std::string sgPresentName;

// 0 while waiting for a press, 1 while the button is held.
int GPhase = 0;
// The place of the cross while hovering; from the press on, the fixed corner, line start or circle
// centre.
int DownX = 0, DownY = 0;
int SecondX = 0, SecondY = 0;
// Horizontal radius in page pixels; the vertical one is derived from the pixel aspect when
// drawing.
int ORadius = 0;
// Taken at the press, since at the release the buttons no longer tell which one was used.
int GButton = 0;
// The points of the last finished shape, kept apart from DownX and SecondX because hovering
// overwrites those.
int RedoX1 = 0, RedoY1 = 0, RedoX2 = 0, RedoY2 = 0;
int OldMouse = 0;
// Depth of script runs in progress. Above 0, QuitMetaQuorvel leaves the list undrawn.
int lockbin = 0;

void SetInputPresentName(char const* name)
{
    sgPresentName = std::string(name ? name : "").substr(0, kPresentNameSize);
}

// The pixel aspect of the current project; 1 when it is unusable.
double InputAspect()
{
    double const a = CurrentProjectPixelRatio();
    return std::isfinite(a) && a > 0 ? a : 1.0;
}

// The current pointer sample, with the tools' axis constraint applied.
cPointDevice InputSample()
{
    // Works on a copy, so the axis constraint does not alter the shared device state.
    cPointDevice p = HImage.device;
    TestLockAxePDev(&p);
    return p;
}

int InputButtonValue(unsigned buttons)
{
    // Bit 2 decides: buttons 1 gives 0, while 2 and 3 both give 1.
    return (buttons & 2) ? 1 : 0;
}

void MoveInputCross(int x, int y)
{
    // The old place must be refreshed before DownX and DownY change, as they are the only record
    // of where the cross was drawn.
    HXRefreshScreen(DownX, DownY);
    DownX = x;
    DownY = y;
    HXEorScreen(DownX, DownY);
}

void InputRectSides(int flag)
{
    // Flag 1 draws the sides and 0 takes them away. Erasing works from the current corners, so
    // call it before changing them.
    MultiProject_PreviewLine(DownX, DownY, SecondX, DownY, unsigned(flag));
    MultiProject_PreviewLine(SecondX, DownY, SecondX, SecondY, unsigned(flag));
    MultiProject_PreviewLine(SecondX, SecondY, DownX, SecondY, unsigned(flag));
    MultiProject_PreviewLine(DownX, SecondY, DownX, DownY, unsigned(flag));
}

void InputEllipse(int flag)
{
    // With a radius of 100 and an aspect of 2 the ellipse is 100 wide and 50 high from its centre,
    // which looks round on screen.
    MultiProject_PreviewEllipse(DownX, DownY, ORadius, ORadius / InputAspect(), 0, unsigned(flag));
}

void RunInput(char const* arguments)
{
    ExecMetaQuorvelScript(CurrentQuorvel, sgPresentName.c_str(), arguments);
}

void RunInputSingle(int x, int y, int button)
{
    char text[64];
    std::snprintf(text, sizeof text, "Single %d %d %d", x, y, button);
    RunInput(text);
}

void RunInputLine(int x1, int y1, int x2, int y2, int button)
{
    // Five ints of at most 11 characters, four blanks and "Line " make 64 characters, so the
    // buffer holds extreme values too.
    char text[96];
    std::snprintf(text, sizeof text, "Line %d %d %d %d %d", x1, y1, x2, y2, button);
    RunInput(text);
}

void RunInputRect(int x1, int y1, int x2, int y2, int button)
{
    char text[96];
    // The corners are sorted, so the script gets the smaller ones first whatever way the user
    // dragged: from 90,20 to 10,60 gives "Rectangle 10 20 90 60".
    std::snprintf(text, sizeof text, "Rectangle %d %d %d %d %d", std::min(x1, x2), std::min(y1, y2),
                  std::max(x1, x2), std::max(y1, y2), button);
    RunInput(text);
}

void RunInputCircle(int x, int y, int radius, int button)
{
    char text[96];
    std::snprintf(text, sizeof text, "Circle %d %d %d %d", x, y, radius, button);
    RunInput(text);
}

int AddMetaNone()
{
    return 0;
}

int AddMetaPoint()
{
    // One run per click: the press runs the script, moving with the button held only moves the
    // cross, and the release makes the next press count again.
    cPointDevice const p = InputSample();
    int const x = int(p.X), y = int(p.Y);
    unsigned const buttons = p.Buttons & 3;
    if (GPhase == 0) {
        if (buttons) {
            // Set before the run, because a script that ends or restarts the mode resets GPhase,
            // and a later write here would undo that.
            GPhase = 1;
            MoveInputCross(x, y);
            if (buttons & 2) {
                RedoX1 = x;
                RedoY1 = y;
            }
            RunInputSingle(x, y, InputButtonValue(buttons));
        } else {
            MoveInputCross(x, y);
        }
    } else if (!buttons) {
        GPhase = 0;
    } else {
        MoveInputCross(x, y);
    }
    return 0;
}

int AddMetaDraw()
{
    // Has no phases: each event with a button down runs the script once, so one stroke gives a
    // series of runs. Hovering does nothing.
    cPointDevice const p = InputSample();
    unsigned const buttons = p.Buttons & 3;
    if (!buttons)
        return 0;
    DownX = int(p.X);
    DownY = int(p.Y);
    if (buttons & 2) {
        RedoX1 = DownX;
        RedoY1 = DownY;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Freehand %d %d %d", DownX, DownY, InputButtonValue(buttons));
    RunInput(text);
    return 0;
}

// The press, drag and hover of the line and rectangle modes; true on the release.
bool InputTwoPoints(bool rect)
{
    // The raw device is enough for the buttons. The position is constrained separately, freely
    // while hovering and from the first point while dragging.
    cPointDevice const& device = HImage.device;
    unsigned const buttons = device.Buttons & 3;
    auto erase = [rect] {
        if (rect)
            InputRectSides(0);
        else
            MultiProject_PreviewLine(DownX, DownY, SecondX, SecondY, 0);
    };
    if (GPhase == 0) {
        cPointDevice const p = InputSample();
        if (!buttons) {
            MoveInputCross(int(p.X), int(p.Y));
            return false;
        }
        // The cross goes before DownX takes the new point, or its old place would be lost.
        HXRefreshScreen(DownX, DownY);
        DownX = SecondX = int(p.X);
        DownY = SecondY = int(p.Y);
        MultiProject_PreviewLine(DownX, DownY, DownX, DownY, 1);
        GButton = InputButtonValue(buttons);
        GPhase = 1;
        return false;
    }
    // The preview is removed with the old second point, on each drag step and also on the release,
    // before the script draws.
    erase();
    if (buttons) {
        // The origin keeps the other fields of the device and takes only the position of the
        // press, so the constraint is measured from there.
        cPointDevice origin = device;
        origin.X = DownX;
        origin.Y = DownY;
        cPointDevice p = device;
        if (rect)
            TestLockAxeOriginePDevRect(&origin, &p);
        else
            TestLockAxeOriginePDev(&origin, &p);
        SecondX = int(p.X);
        SecondY = int(p.Y);
        if (rect)
            InputRectSides(1);
        else
            MultiProject_PreviewLine(DownX, DownY, SecondX, SecondY, 1);
        return false;
    }
    // The release position is not read: the shape ends at the last point seen with the button
    // down, which is the one previewed.
    RedoX1 = DownX;
    RedoY1 = DownY;
    RedoX2 = SecondX;
    RedoY2 = SecondY;
    GPhase = 0;
    return true;
}

int AddMetaLigne()
{
    // GPhase is already 0 and the points are saved when the script starts, so a run that leaves
    // and re-enters the mode finds it ready for a new press.
    if (InputTwoPoints(false))
        RunInputLine(DownX, DownY, SecondX, SecondY, GButton);
    return 0;
}

int AddMetaRect()
{
    if (InputTwoPoints(true))
        RunInputRect(DownX, DownY, SecondX, SecondY, GButton);
    return 0;
}

int AddMetaCircle()
{
    cPointDevice const& device = HImage.device;
    unsigned const buttons = device.Buttons & 3;
    if (GPhase == 0) {
        cPointDevice const p = InputSample();
        if (!buttons) {
            MoveInputCross(int(p.X), int(p.Y));
            return 0;
        }
        HXRefreshScreen(DownX, DownY);
        DownX = SecondX = int(p.X);
        DownY = SecondY = int(p.Y);
        ORadius = 0;
        GButton = InputButtonValue(buttons);
        GPhase = 1;
        return 0;
    }
    // Must come before ORadius changes, since the erased ellipse is computed from it.
    InputEllipse(0);
    if (buttons) {
        SecondX = int(device.X);
        SecondY = int(device.Y);
        // The height is brought to horizontal units first. With an aspect of 2, a drag of 30
        // across and 20 down gives 30 and 40, so a radius of 50; the ellipse drawn is 50 by 25 and
        // passes through the pointer.
        double const dx = DownX - SecondX;
        double const dy = (DownY - SecondY) * InputAspect();
        ORadius = int(std::sqrt(dx * dx + dy * dy));
        InputEllipse(1);
        return 0;
    }
    RedoX1 = DownX;
    RedoY1 = DownY;
    GPhase = 0;
    RunInputCircle(DownX, DownY, ORadius, GButton);
    return 0;
}

void EnterMetaNone()
{
    if (!CurrentQuorvel)
        return;
    // Disarms the entry, so its next activation arms it again instead of running it.
    GCycle = 0;
    std::string const name = CurrentQuorvel->name;
    ExecMetaQuorvelScript(CurrentQuorvel, name.c_str(), "");
}

void EnterMetaPoint()
{
    RunInputSingle(RedoX1, RedoY1, 0);
}

void EnterMetaLigne()
{
    RunInputLine(RedoX1, RedoY1, RedoX2, RedoY2, GButton);
}

void EnterMetaRect()
{
    RunInputRect(RedoX1, RedoY1, RedoX2, RedoY2, GButton);
}

void EnterMetaCircle()
{
    // The radius has no redo copy: ORadius keeps its value until the next press.
    RunInputCircle(RedoX1, RedoY1, ORadius, GButton);
}

void QuitMetaQuorvel()
{
    // Takes away what the mode may still show. This has to run while MetaQuorvelPresentMode and
    // the points still hold the old values.
    switch (MetaQuorvelPresentMode) {
    case 1:
    case 2:
        HXRefreshScreen(DownX, DownY);
        break;
    case 3:
        HXRefreshScreen(DownX, DownY);
        MultiProject_PreviewLine(DownX, DownY, SecondX, SecondY, 0);
        break;
    case 4:
        HXRefreshScreen(DownX, DownY);
        InputRectSides(0);
        break;
    case 5:
        HXRefreshScreen(DownX, DownY);
        InputEllipse(0);
        break;
    default:
        break;
    }
    GPhase = 0;
    MetaQuorvelPresentMode = -1;
    sgPresentName.clear();
    // Gives back the pointer that SetQuorvelMetaFunction replaced.
    MouseChange(OldMouse);
    CurrentQuorvel = nullptr;
    if (lockbin <= 0)
        RedrawQuorvelList(-1);
}

bool IsInputMeta()
{
    // Tells whether the installed event handler is one of this file's, as another tool may have
    // taken over while MetaQuorvelPresentMode is still set.
    int (*event)() = GetMeta();
    return event == AddMetaNone || event == AddMetaPoint || event == AddMetaDraw || event == AddMetaLigne ||
           event == AddMetaRect || event == AddMetaCircle;
}

std::string InputLastComponent(std::string const& path)
{
    // "a/b.qrv" gives "b.qrv"; a text without a slash is returned whole.
    std::size_t const slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The first entry of the folder list, then of the user list, whose name (or
// its last component) equals the text, case ignored.
bool FindInputEntry(std::string const& text, bool last, Quorvel** found, int* list)
{
    for (int l = 0; l < 2; ++l)
        for (int n = 0; n < QuorvelCount(l); ++n) {
            Quorvel* q = QuorvelAt(l, n);
            std::string const name = last ? InputLastComponent(q->name) : q->name;
            if (strcasecmp(name.c_str(), text.c_str()) == 0) {
                *found = q;
                *list = l;
                return true;
            }
        }
    return false;
}

} // namespace

char const* MetaQuorvelPresentName()
{
    return sgPresentName.c_str();
}

int SetQuorvelMetaFunction()
{
    // Ending a running mode forgets the entry; the caller's choice stays.
    Quorvel* const entry = CurrentQuorvel;
    CloseMetaFonction();
    CurrentQuorvel = entry;
    GPhase = 0;
    // Taken after the old mode is closed, so OldMouse holds the pointer that closing restored and
    // not the one of an input mode.
    OldMouse = MouseChange(2);
    if (!CurrentQuorvel)
        return 0;
    int const mode = CurrentQuorvel->mode;
    if (mode == 0) {
        MetaQuorvelPresentMode = 0;
        FaitMetaFonctionEx(AddMetaNone, QuitMetaQuorvel, EnterMetaNone, nullptr);
        // The first activation finds 0, arms the entry and returns 0; the second finds 1 and runs
        // it.
        if (GCycle) {
            // Cleared before the run: a script that ends the mode makes ExecMetaQuorvelScript call
            // this function again, and a GCycle still at 1 would run the script once more.
            GCycle = 0;
            std::string const name = CurrentQuorvel->name;
            ExecMetaQuorvelScript(CurrentQuorvel, name.c_str(), "");
            return 1;
        }
        GCycle = 1;
        return 0;
    }
    struct Pair {
        int (*event)();
        void (*enter)();
    };
    // Indexed by mode - 1, so mode 3 takes the third pair. Keep the order in step with the mode
    // numbers.
    static Pair const pairs[] = {{AddMetaPoint, EnterMetaPoint}, {AddMetaDraw, EnterMetaPoint},
                                 {AddMetaLigne, EnterMetaLigne}, {AddMetaRect, EnterMetaRect},
                                 {AddMetaCircle, EnterMetaCircle}};
    // Keeps the index inside the table, since a header may give any number, such as 9.
    if (mode < 1 || mode > 5)
        return 1;
    GCycle = 0;
    MetaQuorvelPresentMode = mode;
    SetInputPresentName(CurrentQuorvel->name.c_str());
    FaitMetaFonctionEx(pairs[mode - 1].event, QuitMetaQuorvel, pairs[mode - 1].enter, nullptr);
    return 1;
}

void EndQuorvelMetaFunction()
{
    // If another handler is installed, only the state kept here is cleaned up and that handler is
    // left in place.
    if (MetaQuorvelPresentMode != -1 && IsInputMeta())
        CloseMetaFonction();
    else if (MetaQuorvelPresentMode != -1)
        QuitMetaQuorvel();
}

int ExecMetaQuorvelScript(Quorvel* entry, char const* name, char const* arguments)
{
    // A copy, because callers pass the text of sgPresentName, which QuitMetaQuorvel clears if the
    // script ends the mode.
    std::string const saved = name ? name : "";
    ++lockbin;
    // Reset so that only a cancel made during this run counts.
    CancelMeta = 0;
    int const shape = GetCurrentShapeID();
    ExecQuorvelScript(saved.c_str(), arguments ? arguments : "");
    --lockbin;
    if (CancelMeta) {
        EndQuorvelMetaFunction();
        RedrawQuorvelList(-1);
        (void)SetCurrentShapeID(shape); // back to the shape in use before
    } else if (MetaQuorvelPresentMode == -1) {
        // The run ended the mode (it chose a tool, say): it comes back, unless
        // the entry went away during the run.
        if (QuorvelIndex(0, entry) >= 0 || QuorvelIndex(1, entry) >= 0) {
            // The check before this compares addresses and does not look into the entry, which the
            // run may have freed. The name is restored from the copy.
            SetInputPresentName(saved.c_str());
            CurrentQuorvel = entry;
            (void)SetQuorvelMetaFunction(); // an entry with no mode to start is no failure
        }
    }
    return 1;
}

void ActivateQuorvel(Quorvel* entry, int list)
{
    // Done before the null test, so a null entry simply ends the current mode.
    EndQuorvelMetaFunction();
    if (!entry)
        return;
    if (entry->mode == 0) {
        // Copied, as the script may change the lists and take the entry's own string with it.
        std::string const name = entry->name;
        ExecQuorvelScript(name.c_str(), "");
        return;
    }
    ShowQuorvelList(list);
    CurrentQuorvel = entry;
    (void)SetQuorvelMetaFunction(); // an entry with no mode to start is no failure
}

void InstallQuorvelKey(cFileSystemPath const& path)
{
    std::string const text = path.Chars();
    Quorvel* entry = nullptr;
    int list = 0;
    // The full path is tried in both lists before the bare file name, so an exact entry wins over
    // a script of the same name elsewhere.
    if (FindInputEntry(text, false, &entry, &list) || FindInputEntry(InputLastComponent(text), true, &entry, &list)) {
        ActivateQuorvel(entry, list);
        return;
    }
    cArray<cFileSystemPath> found;
    ScanDir(cFileSystemPath(cWString(QuorvelDir(), cWString::eUTF8)), found);
    // Stays the requested path when the scan finds no match, so that a warning names what the
    // button asked for.
    std::string chosen = text;
    std::string const last = InputLastComponent(text);
    for (int i = 0; i < found.Count(); ++i)
        if (strcasecmp(InputLastComponent(found[i].Chars()).c_str(), last.c_str()) == 0) {
            chosen = found[i].Chars();
            break;
        }
    // A refused script leaves the count unchanged and nothing is activated; an added one is the
    // last entry.
    int const before = QuorvelCount(0);
    AddChosenQuorvelScript(chosen.c_str(), 0, 0);
    if (QuorvelCount(0) > before)
        ActivateQuorvel(QuorvelAt(0, QuorvelCount(0) - 1), 0);
}

void ScanDir(cFileSystemPath const& folder, cArray<cFileSystemPath>& found)
{
    cArray<cWString> names;
    // A folder that cannot be listed adds nothing, and the scan goes on with its siblings.
    if (!nOS::nFileUtils::Directory(folder, names))
        return;
    for (int i = 0; i < names.Count(); ++i) {
        cFileSystemPath const entry = folder + names[i];
        struct stat st {};
        // lstat: a link to a folder is not entered (a link to a folder above
        // would never end).
        if (::lstat(entry.Chars(), &st) != 0)
            continue;
        if (nOS::nFileUtils::CompareExtension(names[i], cWString(L".qrv")))
            found.Append(entry);
        else if (S_ISDIR(st.st_mode))
            ScanDir(entry, found);
    }
}
