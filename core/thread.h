// A named background thread with a cooperative stop request.
//
// The owner calls StopASAP() and then Join(); ThreadEntry() polls NeedStopASAP() between
// steps of its work and returns soon after it turns true. A derived class stops and joins
// its thread in its own destructor, before its data goes away; the base destructor does the
// same as a last resort. A thread that ended by itself is joined by Join, by the next
// StartThread or by the destructor.
#pragma once

#include "core/wstring.h"

namespace nOS {

class cProcessLock;

class cThread {
public:
    enum ePriority { eLowPriority, eNormalPriority, eHighPriority };

    // An empty name becomes "VLM:<n>", n counting every thread object made so far.
    explicit cThread(const cWString& name = cWString());
    virtual ~cThread();
    cThread(const cThread&) = delete;
    cThread& operator=(const cThread&) = delete;

    // False when the thread already runs or cannot be created.
    bool StartThread();
    bool IsRunning() const;
    // Asks a running thread to stop (and rouses it); does nothing when it does not run.
    void StopASAP();
    bool NeedStopASAP() const;
    // Waits for the thread to end and releases it; returns at once when there is none
    // or when called from the thread itself.
    void Join();
    bool JoinInProgress() const;
    // A lock for the derived class's data shared with the thread.
    cProcessLock& ThreadLock();
    // A thread without work rests until it is roused: it reads Rousings()
    // before it looks for work and, finding none, calls Rest with that count,
    // which returns once Rouse was called since (a stop request rouses too) or
    // after `seconds`. Whoever gives it work (or changes what it looks at)
    // calls Rouse, from any thread.
    unsigned Rousings() const;
    void Rest(unsigned seen, double seconds);
    void Rouse();
    // Accepted and ignored.
    void Priority(ePriority priority);

    const cWString& Name() const { return mName; }

    class cIMP;

protected:
    // The work of the thread; its result is ignored.
    virtual void* ThreadEntry() = 0;

private:
    cIMP* mImp;
    cWString mName;
};

} // namespace nOS
