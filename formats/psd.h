// Photoshop documents (".psd", "8BPS" version 1): the header test, the reader
// of the merged image and of the layers, and the flat and layered writers of
// 8-bit RGB documents with PackBits rows.
#pragma once

#include "core/loadrefusal.h"

#include <cstdint>
#include <functional>
#include <string>

struct RGBABlock;

// 0 with the size and depth (channels x bits) of a Photoshop document, else -1
// (nothing stored, no warning).
int TestPhotoshop(char const* path, int* width, int* height, int* depth);
// What of a document (of either version) the reader does not read, named: a large
// document, a depth of samples, a colour mode (Lab, multichannel and others). A
// refusal of unknown kind; none for a document it reads, or no document.
cLoadRefusal PhotoshopNotRead(char const* path);
// The merged image into the block's top-left overlap; why not (a document of a
// kind not read is refused saying so).
cLoadRefusal ReadPhotoshop(char const* path, RGBABlock* block);
// The image as a flat RGB document, colour as stored (premultiplied); 0, or -1
// after a warning (the old file is kept).
[[nodiscard]] int SauveBlockPhotoshop(char const* path, RGBABlock const* block);

// One layer of a document being read: its rectangle in the document, name,
// opacity (0 to 255), visibility and pixels (premultiplied, the user mask
// applied). A handler that keeps the block sets it to null.
struct cPsdLayer {
    std::string name;
    int left = 0, top = 0, width = 0, height = 0;
    int opacity = 255;
    bool hidden = false;
    RGBABlock* block = nullptr;
};
// The layers a document holds: its count, as far as its layer information can
// carry records; 0 without layers, -1 when it is no document the reader takes.
int PhotoshopLayerCount(char const* path);
// Reads the layers, bottom first, handing each to onLayer; a handler answering
// false stops the reading. Layers with an empty rectangle are skipped. The
// document's size goes to width and height before the first layer (onStart,
// which may refuse). Before the first layer is made, the blocks of all the
// layers and layerBytes for each (what the handler makes of a layer beside its
// pixels) are held to the memory budget. Why the reading failed (the layers
// handed over stay; a layer whose channels failed is still handed over with
// what was read); none when a handler stopped it. A pending quit (core/savebreak.h
// LoadBreakPending), polled between records, stops it as damaged: the caller
// says nothing of a quit.
cLoadRefusal ReadPhotoshopLayers(char const* path, std::function<bool(int width, int height, int count)> const& onStart,
                        std::function<bool(cPsdLayer& layer)> const& onLayer, std::uint64_t layerBytes = 0);

// One layer of a document being written: its name (at most 255 bytes are
// kept), opacity and visibility.
struct cPsdLayerOut {
    std::string name;
    int opacity = 255;
    bool hidden = false;
};
// Writes a layered RGB document of count layers, bottom first: layer(i, null,
// out) describes layer i, layer(i, work, out) puts its pixels into work (the
// document's size, cleared); merged(work) the image
// shown; progress(step, steps) after each channel. Layer channels hold straight
// colour cut to each layer's bounding box. 0, or -1 after a warning (the old
// file is kept).
[[nodiscard]] int SavePhotoshopLayers(char const* path, int width, int height, int count,
                        std::function<bool(int index, RGBABlock* work, cPsdLayerOut& out)> const& layer,
                        std::function<void(RGBABlock* work)> const& merged,
                        std::function<void(int step, int steps)> const& progress);
