// The preset curves of the curve editor.
#pragma once

#include "colour/curves/profileeditor.h"
