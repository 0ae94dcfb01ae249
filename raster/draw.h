// The block drawing primitives: fills, lines, circles, inversions, copies,
// backgrounds and the video frame copy.
#pragma once

#include "raster/backdrop.h"
#include "raster/blockcopy.h"
#include "raster/circle.h"
#include "raster/drawline.h"
#include "raster/invert.h"
#include "raster/maskcopy.h"
#include "raster/rectfill.h"
#include "raster/videocopy.h"
