#include "blend/pixelmix.h"

#include <cstdlib>

std::int16_t* mul255 = nullptr;
std::int16_t* mul255c = nullptr;

int OpenAero()
{
    if (mul255)
        return 1;
    auto* table = static_cast<std::int16_t*>(std::calloc(512 * 256, sizeof(std::int16_t)));
    if (!table)
        return 0;
    std::int16_t* centre = table + 65536;
    for (int b = -255; b <= 255; ++b)
        for (int a = 0; a < 256; ++a)
            centre[b * 256 + a] = std::int16_t(b >= 0 ? (a * b + 254) / 255 : (a * b - 254) / 255);
    mul255 = table;
    mul255c = centre;
    return 1;
}

void CloseAero()
{
    std::free(mul255);
    mul255 = nullptr;
    mul255c = nullptr;
}
