/*
 * Holds a plain flag that QrvCancelMeta raises and nothing here lowers.
 */
#include "pluginhost/metacancel.h"

int CancelMeta = 0;

void QrvCancelMeta()
{
    CancelMeta = 1;
}
