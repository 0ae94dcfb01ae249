// Interface text shortened to a width: the end gives way to "...".
#pragma once

class cWString;

// The text when it measures at most width pixels in the interface font (or
// holds three characters or fewer); else its longest beginning, at least four
// characters short of the whole, that fits with "..." after it; "..." alone
// when none does.
cWString FitText(cWString const& text, int width);
// A number (an optional sign, digits, and a point and digits or not) that
// does not measure at most width pixels: rounded to fewer decimals, one by
// one, to the first that does, then to fewer significant digits as "%g"
// writes them, then with an exponent (written short: "1e9", "4e-4"); a
// number that is not 0 never to 0;
// else, and any other text, as FitText.
cWString FitNumberText(cWString const& text, int width);
