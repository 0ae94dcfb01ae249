// The C locale, for numbers written to and read from files whatever the user's
// locale is.
#pragma once

#include <locale.h>

namespace nOS {

// The C locale object, made on first use and kept.
locale_t CLocale();

// Puts the calling thread in the C locale while it lives.
class cCLocale {
public:
    cCLocale() : mPrevious(uselocale(CLocale())) {}
    ~cCLocale() { uselocale(mPrevious); }
    cCLocale(cCLocale const&) = delete;
    cCLocale& operator=(cCLocale const&) = delete;

private:
    locale_t mPrevious;
};

} // namespace nOS
