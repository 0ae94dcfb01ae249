// The key-list calls of the parameters that own channels: each write holds
// AutoCreateKey at 0, so that a parameter writing its own channels never gets a
// key behind its back. A missing list or a channel id of 0 does nothing.
#pragma once

#include "core/mbstring.h"
#include "core/wstring.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "keyframes/keyrecords.h"

namespace nFilterStack::nChannel {

// Adds a channel (only renames it when the id exists); args as the kind takes them.
template <class... A>
inline void Add(KeyList* l, int id, cWString const& name, int kind, A... args)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.addparams(l, id, cMBString(name).Chars(), kind, args...);
}

// The current value at the list's position, without a key.
template <class... A>
inline void Write(KeyList* l, int id, A... args)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.setval(l, id, args...);
}

// The current value, then a key there.
template <class... A>
inline void Key(KeyList* l, int id, A... args)
{
    if (!l || id == 0)
        return;
    cNoAutoKey noAuto;
    l->ops.setval(l, id, args...);
    l->ops.addkey(l, id);
}

// out in the form of the channel's kind; false (out untouched) without the channel.
inline bool Read(KeyList* l, int id, void* out)
{
    return l && id != 0 && l->ops.getval(l, id, out) != 0;
}

inline bool ReadAt(KeyList* l, int id, double time, void* out)
{
    return l && id != 0 && l->ops.getvalpos(l, id, time, out) != 0;
}

// The list's refresh held while several channels are written.
class cLocked {
public:
    explicit cLocked(KeyList* list) : l(list)
    {
        if (l)
            kl_lockrefresh(l);
    }
    ~cLocked()
    {
        if (l)
            kl_unlockrefresh(l);
    }
    cLocked(cLocked const&) = delete;
    cLocked& operator=(cLocked const&) = delete;
    KeyList* const l;
};

} // namespace nFilterStack::nChannel
