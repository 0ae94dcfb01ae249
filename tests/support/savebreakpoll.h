// The user break of saves raised from a test: it counts the polls and reports
// itself raised from a chosen poll on; the warnings said meanwhile are kept.
// The hooks installed before (a program's own) come back with its end.
#pragma once

#include "core/savebreak.h"
#include "core/warn.h"

#include <atomic>
#include <string>
#include <vector>

class cScopedSaveBreak {
public:
    // Raised from poll number `from` on (counting from 1; 0 never raises it).
    explicit cScopedSaveBreak(long from) : mSaveBreak(SaveBreakHooks()), mWarn(WarnHooks())
    {
        sgFrom = from;
        sgPolls = 0;
        Said().clear();
        cSaveBreakHooks hooks;
        hooks.pending = [] { return ++sgPolls >= sgFrom && sgFrom > 0; };
        SetSaveBreakHooks(hooks);
        cWarnHooks warn;
        warn.warn = [](char const* text) {
            Said().push_back(text ? text : "");
            return 0;
        };
        SetWarnHooks(warn);
    }
    ~cScopedSaveBreak()
    {
        SetSaveBreakHooks(mSaveBreak);
        SetWarnHooks(mWarn);
    }
    cScopedSaveBreak(cScopedSaveBreak const&) = delete;
    cScopedSaveBreak& operator=(cScopedSaveBreak const&) = delete;

    long Polls() const { return sgPolls; }
    std::vector<std::string> const& Warnings() const { return Said(); }

private:
    static std::vector<std::string>& Said()
    {
        static std::vector<std::string> said;
        return said;
    }
    cSaveBreakHooks const mSaveBreak;
    cWarnHooks const mWarn;
    static inline std::atomic<long> sgPolls{0};
    static inline long sgFrom = 0;
};
