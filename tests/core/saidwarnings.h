// The warnings given while one lives, kept in order instead of shown.
#pragma once

#include "core/warn.h"

#include <string>
#include <vector>

class cSaidWarnings {
public:
    // The list is static and outlives the object, so it is emptied here; otherwise texts from an
    // earlier instance would still be in it.
    cSaidWarnings()
    {
        Said().clear();
        cWarnHooks hooks;
        hooks.warn = [](char const* text) {
            // A null text is kept as an empty string, so the warning still counts.
            Said().emplace_back(text ? text : "");
            return 0;
        };
        SetWarnHooks(hooks);
    }
    // Default hooks go back in, not the ones set before construction.
    ~cSaidWarnings() { SetWarnHooks(cWarnHooks{}); }
    cSaidWarnings(cSaidWarnings const&) = delete;
    cSaidWarnings& operator=(cSaidWarnings const&) = delete;

    std::vector<std::string>& Texts() { return Said(); }

private:
    static std::vector<std::string>& Said()
    {
        static std::vector<std::string> said;
        return said;
    }
};
