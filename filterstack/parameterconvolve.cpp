/*
 * Turns a matrix into a size and one line of numbers separated by spaces, and back. Loading
 * collects the weights first and builds a matrix only when their count fits the size; otherwise
 * the current matrix stays.
 */
#include "filterstack/parameterconvolve.h"

#include "core/fileconfig.h"

#include <charconv>
#include <string>

namespace nFilterStack {

cParameterConvolveMatrix::cParameterConvolveMatrix(cFilter* filter, cWString const& name,
                                                   cConvolveMatrix const& value, eDisplay display,
                                                   cWString const& help)
    : cSimpleParameter<cConvolveMatrix>(filter, name, value, eConvolveMatrix, true, 0, display, help, cWString(),
                                        cConvolveMatrix())
{
    AppendKeyID(0, 0);
}

void cParameterConvolveMatrix::ValueKey()
{
    CallUpdateGUICB(eValueChanged);
    ValueChanged();
}

bool cParameterConvolveMatrix::Save(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    cArray<double> const& values = mValue.Values();
    std::string text;
    for (int i = 0; i < values.Count(); ++i) {
        char number[32];
        if (i > 0)
            text += ' ';
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale. It adds no terminating zero, so the end pointer bounds the append; such text
        // needs at most 24 characters, so 32 are enough.
        text.append(number, std::to_chars(number, number + sizeof number, values[i]).ptr);
    }
    config->Set(section, prefix + L"_size", mValue.Size());
    config->Set(section, prefix + L"_values", cWString(text.c_str(), cWString::eUTF8));
    return cParameter::Save(config, section, prefix);
}

bool cParameterConvolveMatrix::Load(cFileConfig* config, cWString const& section, cWString const& prefix)
{
    // A missing size gives -1, which the check below refuses. Size 3 needs exactly 9 weights; the
    // product is taken in 64 bits because 65536 * 65536 overflows an int.
    int const size = config->Get(section, prefix + L"_size", -1);
    cArray<cWString> words;
    Split(words, config->Get(section, prefix + L"_values", L""), cWString(L" "));
    cArray<double> weights;
    // Empty words, as from two spaces in a row, are skipped and do not count as weights.
    for (int i = 0; i < words.Count(); ++i)
        if (!words[i].IsEmpty())
            weights.Append(words[i].ToDouble());
    // The weights read bound the size, so a damaged size makes no large matrix.
    if (size >= 0 && (long long)size * size == weights.Count()) {
        cConvolveMatrix loaded(size);
        for (int i = 0; i < weights.Count(); ++i)
            loaded.Values()[i] = weights[i];
        Value(loaded);
    }
    return cParameter::Load(config, section, prefix);
}

} // namespace nFilterStack
