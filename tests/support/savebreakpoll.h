// The user break of saves raised from a test: it counts the polls and reports
// itself raised from a chosen poll on; the warnings said meanwhile are kept.
// The hooks installed before (a program's own) come back with its end.
#pragma once

#include "core/savebreak.h"

#include "tests/support/heard.h"

#include <atomic>
#include <string>
#include <vector>

class cScopedSaveBreak {
public:
    // Raised from poll number `from` on (counting from 1; 0 never raises it).
    explicit cScopedSaveBreak(long from) : mSaveBreak(SaveBreakHooks())
    {
        sgFrom = from;
        sgPolls = 0;
        cSaveBreakHooks hooks;
        hooks.pending = [] { return ++sgPolls >= sgFrom && sgFrom > 0; };
        SetSaveBreakHooks(hooks);
    }
    ~cScopedSaveBreak() { SetSaveBreakHooks(mSaveBreak); }
    cScopedSaveBreak(cScopedSaveBreak const&) = delete;
    cScopedSaveBreak& operator=(cScopedSaveBreak const&) = delete;

    long Polls() const { return sgPolls; }
    std::vector<std::string> const& Warnings() const { return mHeard.Said(); }

private:
    cSaveBreakHooks const mSaveBreak;
    cHeard mHeard;
    static inline std::atomic<long> sgPolls{0};
    static inline long sgFrom = 0;
};
