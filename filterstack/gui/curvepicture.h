// The small picture of a curve that the curve widgets show on a button: white,
// black above the curve, the curve's right end in the left column.
#pragma once

class cProfile;
struct RGBABlock;

namespace nFilterStack {

void DrawCurvePicture(RGBABlock* image, cProfile const& curve);

} // namespace nFilterStack
