/*
 * Fixes where each interface icon lies in the shared sheet. Cell turns a running number into a
 * place on the regular grid, Mark takes a hand-picked rectangle, and the results are global
 * MenuImage objects that the artwork code draws into through the same names. Picture and position
 * therefore stay together when a cell number changes. MenuImageList offers the same objects as an
 * array of pointers, for code that goes through all of them.
 */
#include "requester/iconsheet.h"

namespace {

// Tool and command icons: 21 x 21 on a 22-pixel grid of 7 columns, filled row by row.
constexpr MenuImage Cell(int k)
{
    // The remainder gives the column and the quotient the row. Cell(30) is column 2 of row 4, so x
    // = 1 + 44 = 45 and y = 1 + 88 = 89. Starting at 1 with a step of 22 leaves a one-pixel line
    // around each 21-pixel cell, and seven columns need 7 * 22 + 1 = 155 pixels, the width of the
    // sheet.
    return MenuImage{1 + 22 * (k % 7), 1 + 22 * (k / 7), 21, 21, 0, 0};
}

constexpr MenuImage Mark(int x, int y, int w, int h)
{
    // Nothing here checks the rectangle, so whoever adds a mark must keep it within the sheet and
    // clear of the other icons. ImagePopRight at (96, 335), for instance, lies in the cell after
    // number 108, which starts at (89, 331).
    return MenuImage{x, y, w, h, 0, 0};
}

} // namespace

// Each number may be used once only: two names with the same number would be drawn over each
// other. The sheet's height of 441 holds 20 rows, so numbers above 139 would fall outside it. Cell
// is constexpr with constant arguments, so these objects have their values before any start-up
// code runs.
MenuImage ImageUnLock = Cell(0), ImageLock = Cell(1), ImageSound = Cell(2), ImageLoop = Cell(3),
          ImageStop = Cell(4), ImagePause = Cell(5), ImageSmallPlay = Cell(6), ImagePlay = Cell(7),
          ImageGoEnd = Cell(8), ImageNextKey = Cell(9), ImageNextImage = Cell(10), ImagePrevImage = Cell(11),
          ImagePrevKey = Cell(12), ImageGoBegin = Cell(13), ImageRexxDraw = Cell(14), ImageRexxNone = Cell(15),
          ImageRexxCircle = Cell(16), ImageRexxRect = Cell(17), ImageRexxLigne = Cell(18),
          ImageRexxPoint = Cell(19), ImageCENTER = Cell(20), ImageVECTEUR = Cell(21), ImageMAX = Cell(22),
          ImagePART = Cell(23), ImageGRAD05 = Cell(24), ImageGRAD04 = Cell(25), ImageGRAD03 = Cell(26),
          ImageGRAD02 = Cell(27), ImageGRAD01 = Cell(28), ImageNoTrans = Cell(29), ImageRot270 = Cell(30),
          ImageRot90 = Cell(31), ImageFlipV = Cell(32), ImageFlipH = Cell(33), ImageDouble = Cell(34),
          ImageHalveV = Cell(35), ImageHalveH = Cell(36), ImageDoubleV = Cell(37), ImageDoubleH = Cell(38),
          ImageOptimize = Cell(39), ImageHalve = Cell(40), ImageFonts = Cell(41), ImageOil = Cell(42),
          ImageSpecial = Cell(43), ImageWet = Cell(44), ImagePencil = Cell(45), ImageWarp = Cell(46),
          ImageAero = Cell(47), ImagePlume = Cell(48), ImagePointe = Cell(49), ImageBrush = Cell(50),
          ImageSelectFlood = Cell(51), ImageSelectCircle = Cell(52), ImageSelectSpline = Cell(53),
          ImageSelectFHand = Cell(54), ImageSelectRect = Cell(55), ImageZoomArea = Cell(56), ImageCrop = Cell(57),
          ImageWrap = Cell(58), ImageTransform = Cell(59), ImagePan = Cell(60), ImageMagic = Cell(61),
          ImageFlood = Cell(62), ImageSpline = Cell(63), ImageSpline2 = Cell(64), ImageRect = Cell(65),
          ImageRect2 = Cell(66), ImageEllipse = Cell(67), ImageEllipse2 = Cell(68), ImageLigne = Cell(69),
          ImagePoly = Cell(70), ImageBrush1 = Cell(71), ImageBrush2 = Cell(72), ImageBrush3 = Cell(73),
          ImageRedo = Cell(74), ImageUndo = Cell(75), ImageClear = Cell(76), ImageDraw1 = Cell(77),
          ImageDraw2 = Cell(78), ImageSinglePoint = Cell(79), ImagePoint = Cell(80), ImageCustomPanel = Cell(81),
          ImageLightTable = Cell(82), ImageProxyGreen = Cell(83), ImageProxyRed = Cell(84), ImageTools = Cell(85),
          ImageCloseP = Cell(86), ImageSaveP = Cell(87), ImageOpenP = Cell(88), ImageNewP = Cell(89),
          ImageBlueC = Cell(90), ImageGreenC = Cell(91), ImageRedC = Cell(92), ImagePT = Cell(93),
          ImageStencil = Cell(94), ImageFullScreen = Cell(95), ImageCoord = Cell(96), ImageNavigator = Cell(97),
          ImageLayer = Cell(98), ImagePapier = Cell(99), ImageGuides = Cell(100), ImageGrille = Cell(101),
          ImageFaitPal = Cell(102), ImageCycle = Cell(103), ImageMain = Cell(104), ImageDroite = Cell(105),
          ImageGauche = Cell(106), ImageBas = Cell(107), ImageHaut = Cell(108);

// The toolkit's own small marks, in the free cells of rows 15 to 17.
MenuImage ImageSLIDE = Mark(118, 361, 7, 7), ImageMaximize = Mark(51, 360, 9, 10),
          ImageCheck = Mark(28, 360, 11, 8), ImagePopUp = Mark(117, 384, 9, 5),
          ImagePopRight = Mark(96, 335, 6, 11), ImageMiniSlider = Mark(6, 361, 10, 7);

// The pointers lead to the globals themselves, so a change made through the list is seen by
// everyone who uses the name.
MenuImage* const* MenuImageList()
{
    // Static, so the returned pointer stays valid for the whole run. A place in this list is not a
    // cell number: ImageSLIDE stands at 104, which moves ImageMain, cell 104, to 105. More entries
    // than kMenuImageCount won't compile, while fewer would leave null pointers at the end, so a
    // new icon needs both changed.
    static MenuImage* const list[kMenuImageCount] = {
        &ImageUnLock, &ImageLock, &ImageSound, &ImageLoop, &ImageStop, &ImagePause, &ImageSmallPlay,
        &ImagePlay, &ImageGoEnd, &ImageNextKey, &ImageNextImage, &ImagePrevImage, &ImagePrevKey,
        &ImageGoBegin, &ImageRexxDraw, &ImageRexxNone, &ImageRexxCircle, &ImageRexxRect, &ImageRexxLigne,
        &ImageRexxPoint, &ImageCENTER, &ImageVECTEUR, &ImageMAX, &ImagePART, &ImageGRAD05, &ImageGRAD04,
        &ImageGRAD03, &ImageGRAD02, &ImageGRAD01, &ImageNoTrans, &ImageRot270, &ImageRot90, &ImageFlipV,
        &ImageFlipH, &ImageDouble, &ImageHalveV, &ImageHalveH, &ImageDoubleV, &ImageDoubleH, &ImageOptimize,
        &ImageHalve, &ImageFonts, &ImageOil, &ImageSpecial, &ImageWet, &ImagePencil, &ImageWarp, &ImageAero,
        &ImagePlume, &ImagePointe, &ImageBrush, &ImageSelectFlood, &ImageSelectCircle, &ImageSelectSpline,
        &ImageSelectFHand, &ImageSelectRect, &ImageZoomArea, &ImageCrop, &ImageWrap, &ImageTransform,
        &ImagePan, &ImageMagic, &ImageFlood, &ImageSpline, &ImageSpline2, &ImageRect, &ImageRect2,
        &ImageEllipse, &ImageEllipse2, &ImageLigne, &ImagePoly, &ImageBrush1, &ImageBrush2, &ImageBrush3,
        &ImageRedo, &ImageUndo, &ImageClear, &ImageDraw1, &ImageDraw2, &ImageSinglePoint, &ImagePoint,
        &ImageCustomPanel, &ImageLightTable, &ImageProxyGreen, &ImageProxyRed, &ImageTools, &ImageCloseP,
        &ImageSaveP, &ImageOpenP, &ImageNewP, &ImageBlueC, &ImageGreenC, &ImageRedC, &ImagePT, &ImageStencil,
        &ImageFullScreen, &ImageCoord, &ImageNavigator, &ImageLayer, &ImagePapier, &ImageGuides,
        &ImageGrille, &ImageFaitPal, &ImageCycle, &ImageSLIDE, &ImageMain, &ImageDroite, &ImageGauche,
        &ImageBas, &ImageHaut, &ImageMaximize, &ImageCheck, &ImagePopUp, &ImagePopRight, &ImageMiniSlider,
    };
    return list;
}

