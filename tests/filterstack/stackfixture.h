// Small filters registered under test identifiers, and a temporary folder.
#pragma once

#include "core/auid.h"
#include "core/fileconfig.h"
#include "filterstack/filter.h"
#include "filterstack/filterregistry.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/rendercontext.h"
#include "filterstack/stack.h"
#include "keyframes/autokey.h"
#include "keyframes/keylist.h"
#include "raster/rgbablock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nStackTest {

using namespace nFilterStack;

inline cAuid const kTestClassA("0d1e5e00-0000-4000-8000-00000000000a", "test");
inline cAuid const kTestClassB("0d1e5e00-0000-4000-8000-00000000000b", "test");
inline cAuid const kTestBin("0d1e5e00-0000-4000-8000-0000000000bb", "test");

// Every render in order: (filter tag, in place).
struct cRenderLog {
    std::vector<std::pair<int, bool>> calls;
};
inline cRenderLog gLog;

// Adds `add` to the red byte of each pixel, in place or from a source.
class cAddFilter : public cFilter {
public:
    cAddFilter(cStack* stack, int tag, bool inPlace, int add = 1)
        : cFilter(stack, cWString(L"TestAdd"), cWString(L"Test Add"), true), mTag(tag), mInPlace(inPlace), mAdd(add)
    {
    }
    bool IsInPlace() const override { return mInPlace; }
    cAuid ClassAUID() const override { return kTestClassB; }
    cAuid BinAUID() const override { return kTestBin; }
    void Render(RGBABlock* dst, cRenderContext const& context) override
    {
        if (!mInPlace)
            return cFilter::Render(dst, context);
        gLog.calls.emplace_back(mTag, true);
        Step(dst, dst, context);
    }
    void Render(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context) override
    {
        if (mInPlace)
            return cFilter::Render(src, dst, context);
        gLog.calls.emplace_back(mTag, false);
        Step(src, dst, context);
    }
    // Raises the context's abort flag while rendering.
    bool abortHere = false;

private:
    void Step(RGBABlock const* src, RGBABlock* dst, cRenderContext const& context)
    {
        for (int i = 0; i < dst->width * dst->height; ++i)
            dst->pixels[i] = src->pixels[i] + (Pixel(mAdd) << 16);
        if (abortHere)
            context.abort.store(true);
    }
    int mTag;
    bool mInPlace;
    int mAdd;
};

// A filter with the numeric parameters: Amount (double), Angle, Level (0..100),
// Size (variation, 0..10).
class cParamFilter : public cFilter {
public:
    explicit cParamFilter(cStack* stack)
        : cFilter(stack, cWString(L"TestParams"), cWString(L"Test Params"), true)
    {
        amount = new cParameterDouble(this, cWString(L"Amount"), 1.0, false, 0, cParameter::eDisplayDefault,
                                      cWString(), cWString(L"px"), 0.1);
        angle = new cParameterAngle(this, cWString(L"Angle"), 0.0, false, 0, cParameter::eDisplayDefault, cWString());
        level = new cParameterBoundedDouble(this, cWString(L"Level"), 50.0, 0.0, 100.0, false, 0,
                                            cParameter::eDisplayDefault, cWString(), cWString(), 1.0);
        size = new cParameterBoundedDoubleVariation(this, cWString(L"Size"), cDoubleVariation{1.0, 0.5}, 0.0, 10.0,
                                                    false, 0, cParameter::eDisplayDefault, cWString(), cWString());
        AddParameter(amount);
        AddParameter(angle);
        AddParameter(level);
        AddParameter(size);
    }
    bool IsInPlace() const override { return true; }
    cAuid ClassAUID() const override { return kTestClassA; }
    cAuid BinAUID() const override { return kTestBin; }
    void Render(RGBABlock*, cRenderContext const&) override {}

    cParameterDouble* amount;
    cParameterAngle* angle;
    cParameterBoundedDouble* level;
    cParameterBoundedDoubleVariation* size;
};

inline cFilter* NewParamFilter(cAuid const&, cStack* stack, cFileConfig*)
{
    return new cParamFilter(stack);
}
inline cFilter* NewAddFilter(cAuid const&, cStack* stack, cFileConfig*)
{
    return new cAddFilter(stack, 0, true);
}

inline void RegisterTestFilters()
{
    static bool const done = [] {
        cFilterRegistry::Register(kTestClassA, cWString(L"TestParams"), NewParamFilter);
        cFilterRegistry::Register(kTestClassB, cWString(L"TestAdd"), NewAddFilter);
        return true;
    }();
    (void)done;
}

// Moves a filter's key list to a time.
inline void MoveTo(cFilter* f, double time)
{
    f->SetKeyTime(time);
}

inline cRenderContext Context(int w, int h, int frame = 0)
{
    return cRenderContext(w, h, 25.0, 1.0, nField::kNoFieldOrder, 0, 0, frame, 1.0, false);
}

// A fresh folder under the temporary folder, removed afterwards.
class cTempDir {
public:
    cTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlmfsXXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path = made ? made : "";
    }
    ~cTempDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    cWString W(std::string const& sub = std::string()) const
    {
        return cWString((sub.empty() ? path : path + "/" + sub).c_str(), cWString::eUTF8);
    }
    std::string path;
};

// Every entry of a configuration: "section/key" to value.
inline std::map<std::wstring, std::wstring> Entries(cFileConfig& config)
{
    std::map<std::wstring, std::wstring> entries;
    config.Enum(
        cWString(),
        [](cWString const& section, cWString const& key, cWString const& value, void* data) {
            auto* m = static_cast<std::map<std::wstring, std::wstring>*>(data);
            (*m)[std::wstring(section.Chars()) + L"/" + key.Chars()] = value.Chars();
            return 0;
        },
        &entries);
    return entries;
}

// The whole text of a file.
inline std::string FileText(std::string const& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return std::string();
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        text.append(buffer, n);
    std::fclose(f);
    return text;
}

} // namespace nStackTest
