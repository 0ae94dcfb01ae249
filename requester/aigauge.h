// A scoped work gauge: opens the gauge (now or on Open), advances it and
// closes it when destroyed. Meanwhile it holds the gauge lock, so the plain
// gauge calls of nested operations do nothing and only its own calls act. The
// image and movie saves begun while it lives stop when the user stops it.
#pragma once

#include "core/savebreak.h"
#include "core/wstring.h"

class cAIGauge {
public:
    cAIGauge(cWString const& title, bool open);
    virtual ~cAIGauge();
    cAIGauge(cAIGauge const&) = delete;
    cAIGauge& operator=(cAIGauge const&) = delete;

    // Opens the gauge with the busy pointer, once.
    void Open();
    // The position that means complete.
    void Size(int size);
    // Moves the bar; true when the user asked to stop.
    bool Trace(int position);

private:
    cUserStopScope mUserStop;
    cWString mTitle;
    int mOpened = 0;
    int mSize = 0;
    int mSavedPointer = 0;
};
