// The grid panel's fields.
#pragma once

#include "display/gridpanels.h"
