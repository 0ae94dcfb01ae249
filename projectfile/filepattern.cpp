#include "projectfile/filepattern.h"

#include "core/localstring.h"

namespace {

struct cBuiltIn {
    int text; // localised name, 0 for the name below
    wchar_t const* name;
    wchar_t const* pattern;
};

constexpr wchar_t kAllImages[] =
    L"*.(avi)|(bmp)|(cin)|(dip)|(deep)|(flc)|(fli)|(gif)|(iff)|(lbm)|(ilbm)|(jpg)|(jpeg)|(pcx)|(psd)|(png)|(vpb)|"
    L"(mov)|(pict)|(qt)|(rgb)|(pic)|(ras)|(tga)|(vst)|(tif)|(tiff)|(plx)|(vlm)|(qen)|(mpg)|(mpeg)";

constexpr cBuiltIn kBuiltIn[] = {
    {4000, nullptr, L"*"},
    {4001, nullptr, kAllImages},
    {0, L"AVI", L"*.avi"},
    {0, L"BMP", L"*.bmp"},
    {0, L"Cineon", L"*.cin"},
    {0, L"DEEP", L"*.dip;*.deep"},
    {0, L"FLC \\ FLI", L"*.(flc)|(fli)"},
    {0, L"GIF", L"*.gif"},
    {0, L"IFF", L"*.(iff)|(lbm)|(ilbm)"},
    {0, L"JPEG", L"*.(jpg)|(jpeg)"},
    {0, L"MPEG", L"*.(mpg)|(mpeg)"},
    {0, L"Harnok Pellux Project", L"*.plx"},
    {0, L"PCX", L"*.pcx"},
    {0, L"Photoshop PSD", L"*.psd"},
    {0, L"PNG", L"*.png"},
    {0, L"Quantel VPB", L"*.vpb"},
    {0, L"QUICKTIME", L"*.(mov)|(pict)|(qt)"},
    {0, L"SGI", L"*.rgb"},
    {0, L"Softimage", L"*.pic"},
    {0, L"SUNRASTER", L"*.ras"},
    {0, L"Targa", L"*.(tga)|(vst)"},
    {0, L"TIFF", L"*.(tif)|(tiff)"},
    {0, L"DEEP", L"*.(dip)|(deep)"},
    {0, L"Project", L"*.(vlm)|(qen)"},
    {4000, nullptr, L"*"},
};

} // namespace

cArray<cFileBrowserPattern>* cFileBrowserPattern::DefaultPatterns()
{
    auto* list = new cArray<cFileBrowserPattern>;
    for (cBuiltIn const& b : kBuiltIn) {
        cFileBrowserPattern p;
        p.name = b.text ? cWString(GetLocalString(b.text), cWString::eDefault) : cWString(b.name);
        p.pattern = b.pattern;
        list->Append(p);
    }
    return list;
}
