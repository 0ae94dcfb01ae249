// The expression language of the colour factory: a text of assignments to
// one-letter variables compiled into a program, run against an environment.
// Errors are printed on the standard output; a text with errors still gives a
// program, which runs as far as it was compiled.
#pragma once

#include "filterstack/expressionprogram.h"

namespace n666BAD57::fSimpleExpressionVLM {

// A new program (free with DeleteProgram); never null. The callback is not used.
nSimpleExpressionVLM::cProgram* Compile(char const* text, void (*callback)(char const*));
// Runs the program; returns 1.
int Run(nSimpleExpressionVLM::cProgram const* program, nSimpleExpressionVLM::cEnvironment* environment);
void DeleteProgram(nSimpleExpressionVLM::cProgram* program);

} // namespace n666BAD57::fSimpleExpressionVLM
