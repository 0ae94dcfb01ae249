// The shape modes' initialisation functions: each fills its family's static
// record and returns it.
//
// Freehand and dot: tools/drawshape.cpp; ellipse and three-point circle:
// tools/ellipsemodes.cpp; line, rectangle and cut rectangle:
// tools/linemodes.cpp; splines: tools/splinemodes.cpp; freehand and line fills:
// tools/freehandfill.cpp; flood fill, flood selection and magic wand:
// tools/floodmodes.cpp; move pan and zoom: tools/panmodes.cpp; crop:
// tools/croptool.cpp; position: tools/positionmodes.cpp; wrap:
// tools/wrapmodes.cpp.
#pragma once

struct NewFoncDraw;

NewFoncDraw* InitNewDraw();
NewFoncDraw* InitNewDot();
NewFoncDraw* InitNewDotOnePoint();
NewFoncDraw* InitNewLine();
NewFoncDraw* InitNewRectangle();
NewFoncDraw* InitNewFreeSpline();
NewFoncDraw* InitNewLineFill();
NewFoncDraw* InitNewRectFill();
NewFoncDraw* InitNewFreeSplineFill();
NewFoncDraw* InitNewFreeHandFill();
NewFoncDraw* InitNewFloodFill();
NewFoncDraw* InitNewCutRectangle();
NewFoncDraw* InitNewCutPoly();
NewFoncDraw* InitNewFreeHandCut();
NewFoncDraw* InitNewMagicWandCut();
NewFoncDraw* InitNewRectSelect();
NewFoncDraw* InitNewFHandSelect();
NewFoncDraw* InitNewFreeSplineSelect();
NewFoncDraw* InitNewFloodSelect();
NewFoncDraw* InitNewCropRectangle();
NewFoncDraw* InitNewZoom();
NewFoncDraw* InitNewMovePan();
NewFoncDraw* InitNewPosition();
NewFoncDraw* InitNewWrap();
NewFoncDraw* InitNewEllipse();
NewFoncDraw* InitNewCircle3P();
NewFoncDraw* InitNewEllipseFill();
NewFoncDraw* InitNewCircle3PFill();
NewFoncDraw* InitNewEllipseSelect();
NewFoncDraw* InitNewCircle3PSelect();
