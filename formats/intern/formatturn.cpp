/*
 * Serialises the formats that can't run at once on one process-wide lock, held for a cFormatTurn's
 * lifetime.
 */
#include "formats/intern/formatturn.h"

#include "formats/fileformat.h"

namespace {

std::recursive_mutex& Turn()
{
    // Recursive, so nested turns on one thread don't deadlock.
    static std::recursive_mutex turn;
    return turn;
}

} // namespace

cFormatTurn::cFormatTurn(bool atOnce) : mHeld(!atOnce)
{
    if (mHeld)
        Turn().lock();
}

cFormatTurn::~cFormatTurn()
{
    if (mHeld)
        Turn().unlock();
}

bool FormatReadsAtOnce(int kind)
{
    cFileFormat const* f = FileFormatOf(kind);
    return f && f->atOnce;
}
