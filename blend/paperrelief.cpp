/*
 * Gives storage to the switch that the header only declares.
 */
#include "blend/paperrelief.h"

unsigned char gMagicBlend = 0;
