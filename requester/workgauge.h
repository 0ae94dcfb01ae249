// The work gauge: a small requester in front of everything with a message, a
// progress bar and a stop button, shown while a long operation runs; and the
// plain message requester of the display lock.
#pragma once

struct HMenu;
struct HReq;

// The gauge requester, null when none.
extern HReq* TmpReq;
// The message requester of DisplayWorkOn, null when none.
extern HReq* DisplayReq;

class cPushMouse {
public:
    // While above 0, full redraws and the modal loop leave the pointer shape alone.
    static int sgLockChange;
    static void LockChange();
    // Never below 0.
    static void UnlockChange();
};

// Whether a gauge is open.
bool IsWorkOn();
// Opens the gauge with the message (lines separated by line feeds; null is
// empty), replacing an open one. Nothing while the gauge lock is held or the
// Gauge preference is 0; the warning of text 1000 when it cannot be made.
void WorkOn(char const* message);
// Polls the stop key, the stop button and the keys space, Delete and Escape,
// then draws position / size on the bar (position kept within 0 .. size).
// Returns the stop flag; while the gauge lock is held only returns it, raised
// first by a pending quit.
int TraceWork(int position, int size);
// Closes the gauge and clears the stop flag and a raised stop request
// (VLRaiseStop); while the gauge lock is held does nothing and returns the lock
// count, else 0.
int WorkOff();
// The poll of a parallel run on the interface thread while a gauge is open
// (core/runpollhooks.h): moves the system's events into the queue and looks,
// without taking them, for the stop keys or a left press on the Stop button;
// one found raises the stop flag and a stop request (VLRaiseStop), which the
// stack render's watchdog passes to the render. The events stay for the gauge.
bool GaugeRunPollWanted();
void GaugeRunPoll();
// A requester that asks something lies in front of any gauge: QuestionOn,
// at the start of a modal loop, hides a gauge that is shown and holds it
// hidden (kReqHeld: the question's popups and whatever else shows every hidden
// requester leave it so), and answers its id (0 when it hid none);
// QuestionOff(id), at the loop's end, shows that gauge again when it is still
// the open one. A gauge opened during the loop
// (work the question's answer started) is left as it is.
int QuestionOn();
void QuestionOff(int hidden);
// The gauge's system gadgets: bar (id 1), stop button (id 2) and terminator,
// placed for a gauge of width x height.
HMenu* GaugeMenus(int width, int height);

// A plain requester showing the message (lines separated by line feeds),
// replacing the one shown before; nothing while the Gauge preference is 0.
void DisplayWorkOn(char const* message);
// Hides and frees it.
void DisplayWorkOff();
