// Interface text shortened to a width: the end gives way to "...".
#pragma once

class cWString;

// The text when it measures at most width pixels in the interface font (or
// holds three characters or fewer); else its longest beginning, at least four
// characters short of the whole, that fits with "..." after it; "..." alone
// when none does.
cWString FitText(cWString const& text, int width);
