// The emboss of the script command that bumps the page: the page image shaded
// as if lit from one direction across a relief taken from the spare page or
// from the paper grain.
#pragma once

// angle: the direction of the light, radians. strength: the depth of the
// relief. blur: the radius of the relief's smoothing, 0 for none. source: 0
// the spare page, 1 the paper grain, any other value the paper grain when
// there is one, else the spare page. Without that relief (or with one of
// another size than the page) the user is told and nothing changes; the last
// row and column of the page never change.
void FaitRexxEmboss(double angle, int strength, int blur, int source);
