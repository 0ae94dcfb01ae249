/*
 * Holds the shared message log and the callback that appends to it.
 */
#include "reqfixture.h"

cMsgLog gLog;

int LogMsg(HReq* req, int msg, void*)
{
    gLog.entries.emplace_back(req->id, msg);
    return 1;
}
