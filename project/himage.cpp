/*
 * Defines the global screen record, which starts with its header's default values.
 */
#include "project/himage.h"

HImageRecord HImage;
