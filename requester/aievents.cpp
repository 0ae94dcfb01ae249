/*
 * Keeps two callback lists and runs them in registration order: one when AISendTicks is called,
 * the other around the message calls. AIGetMsg and AIWait run the post-event list before they turn
 * to the queue, AIReplyMsg only after it has released the message, so a callback must not count on
 * that message.
 */
#include "requester/aievents.h"

#include "core/array.h"
#include "core/functor.h"
#include "platform/intuimessage.h"

namespace {

cArray<cFunctor0>& TickList()
{
    // Built at the first call, so a static object elsewhere can register from its constructor
    // whatever the initialisation order.
    static cArray<cFunctor0> list;
    return list;
}

cArray<cFunctor0>& PostEventList()
{
    static cArray<cFunctor0> list;
    return list;
}

void Unregister(cArray<cFunctor0>& list, const cFunctor0& f)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == f) {
            // Only the first match goes: a functor registered twice needs two calls to leave the
            // list.
            list.Remove(i);
            return;
        }
}

void CallAll(cArray<cFunctor0>& list)
{
    // The count is read again after each call; each entry is copied first, as
    // a call may grow the list under it.
    for (int i = 0; i < list.Count(); ++i) {
        cFunctor0 f = list[i];
        f();
    }
}

} // namespace

int AIRegisterTicks(const cFunctor0& f)
{
    TickList().Append(f);
    return 1;
}

int AIUnregisterTicks(const cFunctor0& f)
{
    Unregister(TickList(), f);
    return 1;
}

void AISendTicks()
{
    CallAll(TickList());
}

int AIRegisterPostEvent(const cFunctor0& f)
{
    PostEventList().Append(f);
    return 1;
}

int AIUnregisterPostEvent(const cFunctor0& f)
{
    Unregister(PostEventList(), f);
    return 1;
}

void AISendPostEvent()
{
    CallAll(PostEventList());
}

IntuiMessage* AIGetMsg(int port)
{
    AISendPostEvent();
    return GetMsg(port);
}

int AIWait(int timed)
{
    AISendPostEvent();
    return Wait((timed & kWaitForDue) ? kWaitForDue : timed != 0 ? kWaitBriefly : kWaitForInput);
}

void AIReplyMsg(IntuiMessage* message)
{
    ReplyMsg(message);
    AISendPostEvent();
}
