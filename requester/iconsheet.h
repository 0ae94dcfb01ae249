// The interface icon sheet: every small picture of the interface cut from one
// built-in 155 x 441 picture held as an index table, an alpha table (0
// transparent, 255 opaque) and a palette of 256 red, green, blue entries (not
// premultiplied). A MenuImage names one icon's rectangle of the sheet.
#pragma once

#include <cstdint>

struct RGBABlock;

struct MenuImage {
    std::int32_t x, y;           // top-left corner in the sheet
    std::int32_t width, height;
    std::int32_t dx, dy;         // added to the icon's centred place in a gadget
};

constexpr int kIconSheetWidth = 155;
constexpr int kIconSheetHeight = 441;

// The sheet's tables: kIconSheetWidth x kIconSheetHeight bytes row after row,
// and 256 x 3 palette bytes.
unsigned char const* IconSheetIndex();
unsigned char const* IconSheetAlpha();
unsigned char const* IconSheetPalette();

// Blends the w x h sheet rectangle at (sx, sy) into the block with its top-left
// corner at (x, y), clipped to the block and to the sheet.
void HCopyBlock8Trans(int sx, int sy, RGBABlock* block, int x, int y, int w, int h);

// The built-in icons.
extern MenuImage ImageUnLock, ImageLock, ImageSound, ImageLoop, ImageStop, ImagePause, ImageSmallPlay,
    ImagePlay, ImageGoEnd, ImageNextKey, ImageNextImage, ImagePrevImage, ImagePrevKey, ImageGoBegin,
    ImageRexxDraw, ImageRexxNone, ImageRexxCircle, ImageRexxRect, ImageRexxLigne, ImageRexxPoint,
    ImageCENTER, ImageVECTEUR, ImageMAX, ImagePART, ImageGRAD05, ImageGRAD04, ImageGRAD03, ImageGRAD02,
    ImageGRAD01, ImageNoTrans, ImageRot270, ImageRot90, ImageFlipV, ImageFlipH, ImageDouble, ImageHalveV,
    ImageHalveH, ImageDoubleV, ImageDoubleH, ImageOptimize, ImageHalve, ImageFonts, ImageOil,
    ImageSpecial, ImageWet, ImagePencil, ImageWarp, ImageAero, ImagePlume, ImagePointe, ImageBrush,
    ImageSelectFlood, ImageSelectCircle, ImageSelectSpline, ImageSelectFHand, ImageSelectRect,
    ImageZoomArea, ImageCrop, ImageWrap, ImageTransform, ImagePan, ImageMagic, ImageFlood, ImageSpline,
    ImageSpline2, ImageRect, ImageRect2, ImageEllipse, ImageEllipse2, ImageLigne, ImagePoly, ImageBrush1,
    ImageBrush2, ImageBrush3, ImageRedo, ImageUndo, ImageClear, ImageDraw1, ImageDraw2, ImageSinglePoint,
    ImagePoint, ImageCustomPanel, ImageLightTable, ImageProxyGreen, ImageProxyRed, ImageTools,
    ImageCloseP, ImageSaveP, ImageOpenP, ImageNewP, ImageBlueC, ImageGreenC, ImageRedC, ImagePT,
    ImageStencil, ImageFullScreen, ImageCoord, ImageNavigator, ImageLayer, ImagePapier, ImageGuides,
    ImageGrille, ImageFaitPal, ImageCycle, ImageSLIDE, ImageMain, ImageDroite, ImageGauche, ImageBas,
    ImageHaut, ImageMaximize, ImageCheck, ImagePopUp, ImagePopRight, ImageMiniSlider;

// Every built-in icon, in the order above.
constexpr int kMenuImageCount = 115;
MenuImage* const* MenuImageList();
