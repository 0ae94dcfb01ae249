#include "core/filltext.h"

std::string FillText(char const* text, std::initializer_list<long long> numbers,
                     std::initializer_list<std::string> words)
{
    std::string out;
    auto number = numbers.begin();
    auto word = words.begin();
    for (char const* s = text ? text : ""; *s; ++s) {
        if (s[0] == '%' && s[1] == '%') {
            out += '%';
            ++s;
        } else if (s[0] == '%' && s[1] == 'd' && number != numbers.end()) {
            out += std::to_string(*number++);
            ++s;
        } else if (s[0] == '%' && s[1] == 's' && word != words.end()) {
            out += *word++;
            ++s;
        } else {
            out += *s;
        }
    }
    for (; word != words.end(); ++word) {
        if (word->empty())
            continue;
        if (!out.empty())
            out += '\n';
        out += *word;
    }
    return out;
}
