/*
 * Finds the widest line of a menu, works out how many 16-pixel lines fit in the room that the
 * placement mode leaves, and spreads the lines over as many columns as that takes.
 */
#include "requester/popuplayout.h"

#include "core/wstring.h"
#include "platform/textdrawing.h"
#include "requester/popup.h"

#include <algorithm>

cPopLayout PopUpLayout(Pop const* pop, int mode, int y, int h, int monitorTop, int monitorHeight)
{
    cPopLayout lay;
    int const count = PopCount(pop);
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        Pop const& line = pop[i];
        int const text = StringLength(cWString(line.text, cWString::eDefault));
        int width = text + 12;
        if (line.shortcut)
            width = text + StringLength(cWString(line.shortcut, cWString::eDefault)) + 20;
        else if (line.sub)
            width = text + 22;
        widest = std::max(widest, width);
    }
    lay.columnWidth = count ? widest + 16 : 16;
    int const bottom = monitorTop + monitorHeight;
    int rows;
    if (mode == kPopBelow)
        rows = (bottom - (y + h) - 4) / 16;
    else if (mode == kPopAbove)
        rows = (y - monitorTop - 4) / 16;
    else
        rows = (monitorHeight - 4) / 16;
    // A parent close to the monitor's edge can leave no room at all; one line per column is the
    // least, which also keeps the division below defined.
    lay.rows = std::max(rows, 1);
    // Rounds up: 45 lines at 20 per column give (45 + 19) / 20 = 3 columns.
    lay.columns = std::max(1, (count + lay.rows - 1) / lay.rows);
    if (lay.columns == 1) {
        lay.rows = std::max(count, 1);
        lay.height = count * 16 + 8;
    } else {
        lay.height = lay.rows * 16 + 8;
    }
    lay.width = lay.columns * lay.columnWidth;
    return lay;
}
