// The work gauge requester and the pointer-change lock.
//
// Stand-in: until the gauge requester exists the gauge shows nothing and is never stopped by the
// user.
#pragma once

struct HReq;

// The gauge requester, null when none.
extern HReq* TmpReq;

class cPushMouse {
public:
    // While above 0, full redraws and the modal loop leave the pointer shape alone.
    static int sgLockChange;
};

// Whether a gauge is open.
bool IsWorkOn();
void WorkOn(char const* title);
// Shows progress n of total; non-zero when the user asked to stop.
int TraceWork(int n, int total);
void WorkOff();
