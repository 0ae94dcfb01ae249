#include "requester/workgauge.h"

HReq* TmpReq = nullptr;
int cPushMouse::sgLockChange = 0;
