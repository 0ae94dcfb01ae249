// The file browser's built-in pictures: a new block each call, owned by the
// caller; null when it cannot be allocated. Pages are 26 x 32, folders 32 x 27.
#pragma once

struct RGBABlock;

RGBABlock* IconFile();       // a blank page
RGBABlock* IconFileBad();    // a file of a known kind that is not an image
RGBABlock* IconFileImage();  // a still image
RGBABlock* IconFileMovie();  // a movie
RGBABlock* IconFileUnknow(); // a file of no known kind
RGBABlock* IconFolder();
RGBABlock* IconLink();
