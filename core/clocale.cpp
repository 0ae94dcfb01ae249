/*
 * Creates the locale once, through thread-safe static initialisation, and never frees it.
 */
#include "core/clocale.h"

namespace nOS {

locale_t CLocale()
{
    static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return sLocale;
}

} // namespace nOS
