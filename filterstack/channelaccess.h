// Channel writes and reads for the parameters keyed in several channels. The
// writes hold AutoCreateKey at 0; a missing list or an id 0 does nothing.
#pragma once

#include "keyframes/keylist.h"

namespace nFilterStack {

// The list's refresh held while several channels are written: the notice that
// reads them back comes once, after the last write.
class cKeysLocked {
public:
    explicit cKeysLocked(KeyList* list) : mList(list)
    {
        if (mList)
            kl_lockrefresh(mList);
    }
    ~cKeysLocked()
    {
        if (mList)
            kl_unlockrefresh(mList);
    }
    cKeysLocked(cKeysLocked const&) = delete;
    cKeysLocked& operator=(cKeysLocked const&) = delete;

private:
    KeyList* mList;
};

namespace nChannel {

void AddInt(KeyList* l, int id, char const* name, int v);
void AddDouble(KeyList* l, int id, char const* name, double v);
void AddPoint(KeyList* l, int id, char const* name, double x, double y, double z);
// Sets the value at the current position; with key, also makes a key there.
void SetInt(KeyList* l, int id, int v, bool key);
void SetDouble(KeyList* l, int id, double v, bool key);
void SetPoint(KeyList* l, int id, double x, double y, double z, bool key);
// At the current position (time < 0 is not used) or at a time; false, v untouched, without a channel.
bool GetInt(KeyList* l, int id, int& v);
bool GetIntAt(KeyList* l, int id, double time, int& v);
bool GetDouble(KeyList* l, int id, double& v);
bool GetDoubleAt(KeyList* l, int id, double time, double& v);
bool GetPoint(KeyList* l, int id, double* xyz);
bool GetPointAt(KeyList* l, int id, double time, double* xyz);

} // namespace nChannel
} // namespace nFilterStack
