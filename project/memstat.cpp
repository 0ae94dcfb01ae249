/*
 * Defines the switches, which are all off at program start.
 */
#include "project/memstat.h"

int MemStat = 0;
