// Making layers.
#pragma once

#include <string>

class cMultiProject;
class cLayer;

// "<text 25090> n", the text cut so that the number always fits.
std::string NumberedLayerName(int n);
// A layer of the project's size and type, thumbnail on, named "<text 25090> n"
// with the first n no layer of the project has (ignoring case), inserted after
// `after` (at the top when null). No undo, no redraw. One walk of the layers: a
// run of new layers takes its names from one cDefaultLayerNames.
cLayer* PUNewLayerEx(cMultiProject* project, cLayer* after, int type);
// PUNewLayerEx with a still layer.
cLayer* PUNewLayer(cMultiProject* project, cLayer* after);
// A layer as PUNewLayerEx makes it, named `name` (cut as PUSetLayerName cuts it)
// instead of a number no layer has: for the layers a file names, made in work
// that does not grow with the project's layers.
cLayer* PUNewNamedLayer(cMultiProject* project, cLayer* after, int type, char const* name);
