// The shape modes' initialisation functions: each fills its family's static
// record and returns it.
//
// Stand-in: until the shape modes exist, freehand drawing (InitNewDraw) is the
// least stroke: press = Down and the first Dot, drag = Move and Line, release =
// Up, refresh and dry, no button = Preview; every other mode carries its name
// and whether it paints, and answers no event.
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
