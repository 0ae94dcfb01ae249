// What the position and wrap brushes share: a passive tool that carries the
// parameters (P, transformparams.h) its shape mode and its settings panel
// exchange, and performs the transform in its dot. Their slots and panel are
// one (transformtool.h): the panel holds the image and mask check boxes, the
// brush's rows, then reset, preview and apply. A brush names its own steps in
// TransformBrushTraits<P>, specialised beside it:
//
//   kName, kModes       its localised name and its two draw modes, built once;
//   Edit                its Edit slot, which also tells its tools apart;
//   Make()              a new tool of the family (its Duplicate);
//   Reset(P&)           the parameters' reset values (image and mask aside);
//   Push(P*)            the parameters handed to the shape mode;
//   Show(HReq*, P&)     the panel's fields follow the parameters;
//   Render(ctx, P const&, image, mask, repeat)   the transform, in the second
//                       mode repeated; nothing where the parameters map nothing;
//   Applicable(P const&)   false when apply would map nothing;
//   Rows(HReq*, P&), kResetTop   the family's rows, after the check boxes, and
//                       where the reset button below them starts;
//   kApplyText, kApplyHelp   the apply button's label and help;
//   Up(req, tool, id) -> bool   a button or field of the family's rows: true
//                       when it took the id;
//   Down(req, tool, msg), Slide(req, tool, id, step), Validate(AITextMsg*)
//                       the family's gadgets pressed, stepped and typed into;
//   kPushOnOpen         the parameters are pushed when a tool is made and when
//                       its panel opens.
#pragma once

#include "tools/newtool.h"

struct HReq;

template <class P>
struct TransformBrush16Tool : NewTool {
    HReq* Panel;
    P Params;
};

template <class P>
struct TransformBrushTraits;

