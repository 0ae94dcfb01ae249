/*
 * Accepts change reports for a preview and does nothing with them.
 */
#include "playback/previewproxy.h"

void ProxyChange(cPPreview*) {}

void ProxyChange(cPPreview*, int, int) {}
