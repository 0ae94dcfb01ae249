// The colour factory's expression language: any text compiled, then run twice
// against one environment.
#include "filterstack/simpleexpression.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The compiler's messages go to the standard output.
    if (!std::freopen("/dev/null", "w", stdout))
        return 0;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    using namespace n666BAD57;
    std::string const text(reinterpret_cast<char const*>(data), size);
    nSimpleExpressionVLM::cProgram* program = fSimpleExpressionVLM::Compile(text.c_str(), nullptr);
    nSimpleExpressionVLM::cEnvironment env;
    env.Variable('W', 1920);
    env.Variable('X', 3);
    fSimpleExpressionVLM::Run(program, &env);
    fSimpleExpressionVLM::Run(program, &env);
    fSimpleExpressionVLM::DeleteProgram(program);
    return 0;
}
