// The work gauge requester and the pointer-change lock.
#pragma once

struct HReq;

// The gauge requester, null when none.
extern HReq* TmpReq;

class cPushMouse {
public:
    // While above 0, full redraws and the modal loop leave the pointer shape alone.
    static int sgLockChange;
};
