/*
 * Gives the shared HImage record its one definition and its storage.
 */
#include "app/himage.h"

HImageRecord HImage;
