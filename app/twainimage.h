// Placing an acquired image (camera, scanner) as the acquire mode says.
#pragma once

struct RGBABlock;

// count below 1 with mode 0: a new project of the image's size holding it;
// mode 2: a new layer; count 1 or more, or mode 1: a new image of the current
// layer. In a layer the image is fitted into the page and centred. Nothing for
// a null image.
void GereTWainImage(RGBABlock const* image, int count);
