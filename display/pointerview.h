// What the current display does to a pointer sample and its preview lines.
#pragma once

#include "display/displaypreviews.h"
#include "display/navigator.h"

