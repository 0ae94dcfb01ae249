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

// The current value (atTime false) or the value at a time, written to out in
// the form of the asked kind (an int, a double, a Pixel, three or four doubles),
// never more. A channel that holds an int where a double is asked, or the
// reverse, is converted (a double truncated toward zero); false (out untouched)
// without the channel or when its kind cannot be converted.
[[nodiscard]] bool ReadKind(KeyList* l, int id, bool atTime, double time, int kind, void* out);

[[nodiscard]] inline bool Read(KeyList* l, int id, int kind, void* out)
{
    return ReadKind(l, id, false, 0.0, kind, out);
}

[[nodiscard]] inline bool ReadAt(KeyList* l, int id, double time, int kind, void* out)
{
    return ReadKind(l, id, true, time, kind, out);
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
