#include "app/startfiles.h"

cWString sgImageStart;
cWString sgImageStartSwap;
unsigned char sgUsePutImageStart = 1;
