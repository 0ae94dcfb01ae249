// Holding back a preview's changes (merge display, undo records).
#pragma once

#include "playback/proxy.h"
