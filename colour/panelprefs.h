// Preferences of the colour, curve and gradient panels, read at start-up and written at shut-down.
#pragma once

#include "colour/curves/profileeditor.h"
#include "colour/gradient/gradientlist.h"
#include "colour/pickerprefs.h"
