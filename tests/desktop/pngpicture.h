// A PNG file read as another program reads it (libpng), and shown flattened
// over a plain colour, as an image viewer shows a picture over its background.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct cShot;

struct cPngPicture {
    int width = 0, height = 0;
    bool hasAlpha = false;
    std::vector<std::uint8_t> rgba; // straight colour, 4 bytes a pixel

    // False when the file cannot be read as a PNG.
    bool Read(std::string const& path);
    // The grey level (0 to 255) of the pixel laid over the background grey.
    int GreyOver(int x, int y, int background) const;
};

// Writes the screen shot as a PNG file; false when it cannot.
bool WritePng(cShot const& shot, std::string const& path);
