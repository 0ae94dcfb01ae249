// Preferences of the shell's own panels (menus, clock, file history), read at
// start-up and written at shut-down.
#pragma once

#include "app/clockpanel.h"
#include "app/filehisto.h"
#include "app/mainmenu.h"
