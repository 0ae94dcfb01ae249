// Every kind of file the program loads by a name that a user, a script, the
// configuration or a folder listing gives, given a name that is no readable
// file: a folder, a FIFO, a device or a file this process may not read. Each
// load ends at once with the reply a missing file gets, says what the name is
// where a missing file gets a message (never that it does not exist), leaves
// what was loaded before as it was, and leaves the name as it was.
#include "app/filterstackhooksinstall.h"
#include "app/keyframehooks.h"
#include "app/pluginhooks.h"
#include "colour/gradient/gradient.h"
#include "colour/palettefile.h"
#include "core/error.h"
#include "core/fileconfig.h"
#include "core/filememory.h"
#include "core/localstring.h"
#include "core/mbstring.h"
#include "core/profile.h"
#include "custompanels/menuanimator.h"
#include "filterstack/bin.h"
#include "filterstack/binpopup.h"
#include "filterstack/filter.h"
#include "filterstack/filterstackhooks.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/filters/classic/convolpanel.h"
#include "filterstack/filters/particles/particlesfilter.h"
#include "filterstack/gui/stackgui.h"
#include "filterstack/parameterdouble.h"
#include "filterstack/stack.h"
#include "formats/getsize.h"
#include "keyframes/filter16state.h"
#include "keyframes/filterreq.h"
#include "keyframes/keyframehooks.h"
#include "keyframes/keylist.h"
#include "pluginhost/hosthooks.h"
#include "pluginhost/plugins.h"
#include "pluginhost/rexxmsg.h"
#include "pluginhost/scriptheader.h"
#include "project/himage.h"
#include "project/layer.h"
#include "project/multiproject.h"
#include "raster/rgbablock.h"
#include "tests/app/saidfixture.h"
#include "tests/app/shippedtexts.h"
#include "tests/app/stackpanelproject.h"
#include "tests/project/packfixture.h"
#include "tests/support/modebits.h"
#include "tests/support/specialfiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace nNotAFileTest {

using nSpecialFiles::eKind;

constexpr int kW = 6, kH = 4;
Pixel const kColour = nPixel::Make(255, 36, 100, 200);

std::string gChosen;  // what the key file requester answers
std::string gPlugins; // the plug-ins folder while a row mounts one

// Runs a key file load or save while the key file requester answers path.
template <class F>
void WithKeyFileAnswered(std::string const& path, F run)
{
    gChosen = path;
    cKeyframeHooks choose;
    choose.chooseFile = [](cWString& chosen, cWString const&, char const*, int) {
        chosen = cWString(gChosen.c_str(), cWString::eUTF8);
        return 1;
    };
    SetKeyframeHooks(choose);
    run();
    InstallKeyframeHooks();
}

// A name given the extension a loader goes by, for the length of a scope, and
// released meanwhile if it is a FIFO.
class cRenamed {
public:
    cRenamed(std::string from, std::string to) : mFrom(std::move(from)), mTo(std::move(to))
    {
        std::error_code ec;
        std::filesystem::rename(mFrom, mTo, ec);
        mMoved = !ec;
        mRelease.emplace(mTo);
    }
    ~cRenamed()
    {
        mRelease.reset();
        std::error_code ec;
        if (mMoved)
            std::filesystem::rename(mTo, mFrom, ec);
    }
    cRenamed(cRenamed const&) = delete;
    cRenamed& operator=(cRenamed const&) = delete;
    std::string const& Name() const { return mTo; }

private:
    std::string mFrom, mTo;
    bool mMoved = false;
    std::optional<nSpecialFiles::cFifoRelease> mRelease;
};

std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

// Text with every appearance of what replaced by with.
std::string Replaced(std::string text, std::string const& what, char const* with)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.replace(at, what.size(), with);
    return text;
}

// Text with every appearance of name replaced by "<name>".
std::string Named(std::string text, std::string const& name)
{
    return Replaced(std::move(text), name, "<name>");
}

std::string ConfigText(cFileConfig& config)
{
    cFileMemory stream;
    cError::Delete(config.SaveFile(&stream));
    stream.Close();
    return std::string(reinterpret_cast<char const*>(stream.Data()), std::size_t(stream.Size()));
}

std::string FilterText(nFilterStack::cFilter* filter)
{
    cFileConfig saved;
    if (filter) {
        EXPECT_TRUE(filter->Save(&saved, cFileSystemPath(cWString(L"/")), L"Filter"));
    }
    return ConfigText(saved);
}

using nSpecialFiles::cModeBitsHold;

// One way of loading a file by name: what loading answers (replies and
// warnings), and what the program holds that the load would change.
struct cEntryPoint {
    char const* what;
    std::function<std::string(std::string const& path)> load;
    std::function<std::string()> state;
};

// The kinds of name a load must refuse.
enum class eName { kFolder, kFifo, kDevice, kUnreadable };

char const* NameOf(eName name)
{
    switch (name) {
    case eName::kFolder: return "Folder";
    case eName::kFifo: return "Fifo";
    case eName::kDevice: return "Device";
    case eName::kUnreadable: return "Unreadable";
    }
    return "?";
}

// The text that says what a name of the kind is.
int TextOf(eName name)
{
    switch (name) {
    case eName::kFolder: return 2375;
    case eName::kFifo: return 2376;
    case eName::kDevice: return 2377;
    case eName::kUnreadable: return 2380;
    }
    return 0;
}

// An answer's reply and its warnings.
std::pair<std::string, std::vector<std::string>> Split(std::string const& answer)
{
    std::string const mark = "\nwarning: ";
    std::size_t at = answer.find(mark);
    std::pair<std::string, std::vector<std::string>> split{answer.substr(0, at), {}};
    while (at != std::string::npos) {
        std::size_t const next = answer.find(mark, at + mark.size());
        split.second.push_back(answer.substr(at + mark.size(), next == std::string::npos ? next : next - at - mark.size()));
        at = next;
    }
    return split;
}

// A stack panel's project with a page, a spare page, a stack, a gradient, a
// curve, a custom panel, a particle system, a convolution matrix and keys.
class NotAFileFixture : public SaidTest {
protected:
    NotAFileFixture() : SaidTest(cHeard::kWarnings) {}
    void SetUp() override
    {
        SaidTest::SetUp();
        panel = OpenStackPanelProject(kW, kH, "notafile");
        ASSERT_NE(panel, nullptr);
        Block solid = SolidBlock(kW, kH, kColour);
        ASSERT_EQ(cMultiProject::Current()->mCurrentLayer->Compress(solid.get(), 0, nullptr), 1);
        ASSERT_EQ(cMultiProject::Current()->mCurrentLayer->Edit(HImage.page, 0), 1);
        if (!HImage.spare)
            HImage.spare = AllocBlock(kW, kH);
        ASSERT_NE(HImage.spare, nullptr);
        HImage.spare->Fill(kColour);
        std::ofstream(mFolder / "negative.stk") << "[Stack]\nCount=1\nFilter_00=11111111-2222-3333-4444-555555555555\n"
                                                   "[11111111-2222-3333-4444-555555555555]\n"
                                                   "ClassAUID=329c2edc-bc40-11d7-8638-00105aafaaab\n";
        ASSERT_EQ(Script("vl_stackload " + (mFolder / "negative.stk")), "");
        gradient.AddColorPoint(0.25, nPixel::Make(255, 1, 2, 3));
        curve.InsertPoint(0.5, 0.75);
        // A missing set loads the world's zeros.
        particles = std::make_unique<nFilterStack::cFSFParticles>(nullptr);
        particles->gravity->Value(3.0);
        ConvolutionSettings().conv[3] = 7;
        buttons = new cMenuAnimator;
        buttons->mButtons.Append(cAutoButton(cAutoButton::eButton), 3);
        keyList = NewKeyList("Keys", "Keys");
        ASSERT_NE(keyList, nullptr);
        keyList->ops.addparams(keyList, 1, "Value", kKeyScalar, 0.0);
        keyList->ops.addkey(keyList, 1);
        Filter16State().keys = keyList;
    }
    void TearDown() override
    {
        Filter16State().keys = nullptr;
        particles.reset();
        ConvolutionSettings() = cConvolutionSettings();
        FreeKeyList(keyList);
        cMenuAnimator::End(buttons);
        CloseStackPanelProject();
        SaidTest::TearDown();
    }

    std::string Filters() const
    {
        std::string names;
        nFilterStack::cStack* stack = panel->Stack();
        for (int i = 0; stack && i < stack->FilterCount(); ++i)
            names += std::string(cMBString(stack->Filter(i)->Name(), cWString::eUTF8).Chars()) + ";";
        return names;
    }

    std::vector<cEntryPoint> EntryPoints()
    {
        auto reply = [](char const* command) {
            return [command](std::string const& path) { return Script(std::string(command) + " " + path); };
        };
        auto page = [] { return std::to_string(HImage.page ? HImage.page->pixels[0] : 0); };
        return {
            {"stack file", reply("vl_stackload"), [this] { return Filters(); }},
            {"stack file from the bin menu",
             [this](std::string const& path) {
                 cBinPopupGUI::ImportFrom(cWString(path.c_str(), cWString::eUTF8), panel->Stack(), nullptr);
                 return std::string();
             },
             [this] { return Filters(); }},
            {"filter preset",
             [this](std::string const& path) {
                 cBinPopupGUI::ImportFrom(cWString(path.c_str(), cWString::eUTF8), nullptr, particles.get());
                 return std::string();
             },
             [this] { return FilterText(particles.get()); }},
            {"particle set",
             [this](std::string const& path) {
                 // A particle set is known by its extension.
                 cRenamed set(path, path + ".set");
                 cBinPopupGUI::ImportFrom(cWString(set.Name().c_str(), cWString::eUTF8), nullptr, particles.get());
                 return std::string();
             },
             [this] { return FilterText(particles.get()); }},
            {"convolution matrix",
             [](std::string const& path) {
                 // The panel's file requester answers the name.
                 gChosen = path;
                 cFilterStackHooks choose;
                 choose.chooseFile = [](cWString const&, cWString const&, bool, cWString&, cWString& chosen) {
                     chosen = cWString(gChosen.c_str(), cWString::eUTF8);
                     return true;
                 };
                 SetFilterStackHooks(choose);
                 nConvolution::AIFConvFonc(nullptr, kFilterMsgLoad, nullptr);
                 InstallFilterStackHooks();
                 return std::string();
             },
             [] {
                 std::string matrix;
                 for (int v : ConvolutionSettings().conv)
                     matrix += std::to_string(v) + " ";
                 return matrix + std::to_string(ConvolutionSettings().mode);
             }},
            {"configuration file",
             [](std::string const& path) {
                 cFileConfig config{cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))};
                 return ConfigText(config);
             },
             [] { return std::string(); }},
            {"project", reply("vl_loadproject"),
             [] { return std::to_string(cMultiProject::Current() ? cMultiProject::Current()->mID : 0); }},
            {"image", reply("vl_loadimage"), page},
            {"spare page", reply("vl_loadspare"),
             [] { return HImage.spare ? std::to_string(HImage.spare->pixels[0]) : std::string("none"); }},
            {"sequence", reply("vl_loadsequence"),
             [] { return std::to_string(cMultiProject::Current() ? cMultiProject::Current()->mLayerCount : 0); }},
            {"brush", reply("vl_loadbrush"), [] { return Script("vl_brushinfo"); }},
            {"palette", reply("vl_loadpalette"), [] { return Script("vl_getpalette 0"); }},
            {"gradient",
             [this](std::string const& path) {
                 return std::to_string(gradient.Load(cWString(path.c_str(), cWString::eUTF8)));
             },
             [this] {
                 cFileConfig saved;
                 EXPECT_TRUE(gradient.Save(&saved, L"G", L""));
                 return ConfigText(saved);
             }},
            {"curve",
             [this](std::string const& path) {
                 return std::to_string(curve.Load(cWString(path.c_str(), cWString::eUTF8)));
             },
             [this] { return std::string(cMBString(curve.ToString()).Chars()); }},
            {"custom panel",
             [this](std::string const& path) {
                 buttons->LoadFile(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)));
                 return std::string();
             },
             [this] { return std::to_string(buttons->mButtons.Count()); }},
            {"key file",
             [](std::string const& path) {
                 WithKeyFileAnswered(path, LoadFiltersParams);
                 return std::string();
             },
             [this] { return std::to_string(keyList->ops.getnumkeys(keyList, 1)); }},
            {"script",
             [](std::string const& path) {
                 // A script is known by its extension.
                 int mode = -1;
                 std::string const script = path + ".qrv";
                 std::error_code ec;
                 std::filesystem::rename(path, script, ec);
                 bool const moved = !ec;
                 nSpecialFiles::cFifoRelease release(script);
                 bool const read = ReadScriptHeader(script.c_str(), &mode);
                 if (moved)
                     std::filesystem::rename(script, path, ec);
                 return std::to_string(read) + " " + std::to_string(mode);
             },
             [] { return std::string(); }},
            {"stack bin",
             [](std::string const& path) {
                 // The bin's index is the name in the bin's folder.
                 std::filesystem::path const folder = std::filesystem::path(path).parent_path() / "bin";
                 std::error_code ec;
                 std::filesystem::create_directories(folder);
                 std::filesystem::rename(path, folder / "bin.bin", ec);
                 bool const moved = !ec;
                 std::string answer;
                 {
                     nSpecialFiles::cFifoRelease release((folder / "bin.bin").string());
                     cBin bin(cAuid("6a1e0e43-8d2c-4b7e-9a61-3c0f7d2e8b15", nullptr), cWString(L"Test"),
                              cFileSystemPath(cWString(folder.c_str(), cWString::eUTF8)));
                     answer = std::to_string(bin.Count());
                 }
                 if (moved)
                     std::filesystem::rename(folder / "bin.bin", path, ec);
                 std::filesystem::remove_all(folder, ec);
                 return answer;
             },
             [] { return std::string(); }},
            {"panel of the plug-ins folder",
             [](std::string const& path) {
                 std::filesystem::path const folder = std::filesystem::path(Home()) / "Plugins";
                 std::error_code ec;
                 std::filesystem::create_directories(folder);
                 std::filesystem::rename(path, folder / "panel.bin", ec);
                 bool const moved = !ec;
                 nSpecialFiles::cFifoRelease release((folder / "panel.bin").string());
                 cHostHooks host;
                 host.pluginsDir = [] { return (gPlugins = Home() + "/Plugins").c_str(); };
                 SetHostHooks(host);
                 int const before = cMenuAnimator::smList.Count();
                 cMenuAnimator::AutoLoad();
                 int const made = cMenuAnimator::smList.Count() - before;
                 while (cMenuAnimator::smList.Count() > before)
                     cMenuAnimator::End(cMenuAnimator::smList[cMenuAnimator::smList.Count() - 1]);
                 InstallPlugInHooks();
                 if (moved)
                     std::filesystem::rename(folder / "panel.bin", path, ec);
                 return std::to_string(made);
             },
             [] { return std::string(); }},
            {"plug-in",
             [](std::string const& path) {
                 // A bundle of the plug-ins folder whose code is the name.
                 std::filesystem::path const bundle = std::filesystem::path(Home()) / "Plugins/notafile.bundle";
                 std::error_code ec;
                 std::filesystem::create_directories(bundle);
                 std::filesystem::rename(path, bundle / "notafile.so", ec);
                 bool const moved = !ec;
                 nSpecialFiles::cFifoRelease release((bundle / "notafile.so").string());
                 cHostHooks host;
                 host.pluginsDir = [] { return (gPlugins = Home() + "/Plugins").c_str(); };
                 SetHostHooks(host);
                 int const mounted = MountDLL("notafile.bundle");
                 InstallPlugInHooks();
                 if (moved)
                     std::filesystem::rename(bundle / "notafile.so", path, ec);
                 std::filesystem::remove_all(bundle, ec);
                 return std::to_string(mounted);
             },
             [] { return std::string(); }},
        };
    }

    // What loading the name answers (its own name made "<name>"), and what the
    // program then holds.
    std::pair<std::string, std::string> Load(cEntryPoint const& entry, std::string const& path)
    {
        Said().clear();
        std::string answer = entry.load(path);
        for (std::string const& w : Said())
            answer += "\nwarning: " + w;
        return {Named(answer, path), entry.state()};
    }

    // One way of saving a file by name: the name it is given (its extension
    // chooses the format of some) and what saving answers.
    struct cSaveEntry {
        char const* what;
        char const* name;
        std::function<std::string(std::string const& path)> save;
    };

    std::vector<cSaveEntry> SaveEntries()
    {
        auto reply = [](char const* command) {
            return [command](std::string const& path) { return Script(std::string(command) + " " + path); };
        };
        auto config = [](std::string const& path, auto write) {
            cFileConfig file{cFileSystemPath(cWString(path.c_str(), cWString::eUTF8))};
            write(file);
            cError* error = file.SaveFile();
            std::string const answer = error ? error->Message() : "saved";
            cError::Delete(error);
            return answer;
        };
        return {
            {"stack file", "name.stk", reply("vl_stacksave")},
            {"project", "name.vlm", reply("vl_saveproject")},
            // The image's name takes the extension of the format it is saved in.
            {"image", "name.dip", reply("vl_saveimage")},
            {"palette", "name.pal",
             [](std::string const& path) {
                 Pixel const colours[] = {kColour, nPixel::Make(255, 1, 2, 3)};
                 return std::to_string(SavePaletteFile(path.c_str(), colours, 2));
             }},
            {"filter preset", "name.bin",
             [this](std::string const& path) {
                 return std::to_string(
                     cBinPopupGUI::ExportTo(cWString(path.c_str(), cWString::eUTF8), nullptr, particles.get()));
             }},
            {"stack as a preset", "name.bin",
             [this](std::string const& path) {
                 return std::to_string(
                     cBinPopupGUI::ExportTo(cWString(path.c_str(), cWString::eUTF8), panel->Stack(), nullptr));
             }},
            {"stack bin", "bin.bin",
             [](std::string const& path) {
                 // The bin's index is the name in the bin's folder.
                 std::string const folder = std::filesystem::path(path).parent_path().string();
                 cBin bin(cAuid("6a1e0e43-8d2c-4b7e-9a61-3c0f7d2e8b15", nullptr), cWString(L"Test"),
                          cFileSystemPath(cWString(folder.c_str(), cWString::eUTF8)));
                 return std::to_string(bin.Save());
             }},
            {"configuration file", "name.ini",
             [config](std::string const& path) {
                 return config(path, [](cFileConfig& file) { file.Set(L"Section", L"Key", 1); });
             }},
            {"gradient", "name.grd",
             [this](std::string const& path) {
                 return std::to_string(gradient.Save(cWString(path.c_str(), cWString::eUTF8)));
             }},
            {"curve", "name.prf",
             [this](std::string const& path) {
                 return std::to_string(curve.Save(cWString(path.c_str(), cWString::eUTF8)));
             }},
            {"custom panel", "name.bin",
             [this](std::string const& path) {
                 buttons->Export(cFileSystemPath(cWString(path.c_str(), cWString::eUTF8)));
                 return std::string();
             }},
            {"convolution matrix", "name.acv",
             [](std::string const& path) {
                 return std::to_string(SaveConvolutionFile(cWString(path.c_str(), cWString::eUTF8)));
             }},
            {"key file", "name.akf",
             [](std::string const& path) {
                 WithKeyFileAnswered(path, SaveFiltersParams);
                 return std::string();
             }},
        };
    }

    // What saving answers (its own name made "<name>", the system's reason why
    // a file cannot be made "<reason>"), warnings included.
    std::string Save(cSaveEntry const& entry, std::string const& path)
    {
        Said().clear();
        std::string answer = entry.save(path);
        for (std::string const& w : Said())
            answer += "\nwarning: " + w;
        answer = Named(answer, path);
        for (int reason : {EISDIR, EPERM, ENOTDIR})
            answer = Replaced(answer, std::strerror(reason), "<reason>");
        // A save that says what stands at the name: the kinds of name.
        for (int kind = 70661; kind <= 70665; ++kind) {
            std::string text = GetLocalString(kind);
            if (!text.empty() && text.back() == '.')
                text.pop_back();
            answer = Replaced(answer, text, "<reason>");
        }
        return answer;
    }

    ShippedTexts texts;
    nFilterStack::cStackGUI* panel = nullptr;
    cGradient gradient{2};
    cProfile curve{cWString(L"Curve")};
    cMenuAnimator* buttons = nullptr;
    std::unique_ptr<nFilterStack::cFSFParticles> particles;
    KeyList* keyList = nullptr;
};

class NotAFile : public NotAFileFixture, public testing::WithParamInterface<eName> {};

// The kinds of target a save must refuse.
enum class eTarget { kFolder, kFifo, kDevice, kLinkToFifo };

char const* NameOf(eTarget target)
{
    switch (target) {
    case eTarget::kFolder: return "Folder";
    case eTarget::kFifo: return "Fifo";
    case eTarget::kDevice: return "Device";
    case eTarget::kLinkToFifo: return "LinkToFifo";
    }
    return "?";
}

class SaveOntoNotAFile : public NotAFileFixture, public testing::WithParamInterface<eTarget> {};

class NotAFileMessages : public NotAFileFixture {};

// An uncompressed 8-bit grey TIFF of w x h whose strip holds `bytes` bytes of
// the w x h it declares.
std::string GreyTiff(std::uint32_t w, std::uint32_t h, std::uint32_t bytes)
{
    std::string t("II*\0", 4);
    auto put16 = [&t](unsigned v) {
        t += char(v & 0xff);
        t += char(v >> 8 & 0xff);
    };
    auto put32 = [&put16](std::uint32_t v) {
        put16(v & 0xffff);
        put16(v >> 16);
    };
    put32(8);
    struct Entry {
        unsigned tag, type;
        std::uint32_t value;
    } const entries[] = {{256, 4, w}, {257, 4, h}, {258, 3, 8}, {259, 3, 1}, {262, 3, 1},
                         {273, 4, 8 + 2 + 10 * 12 + 4}, {277, 3, 1}, {278, 4, h}, {279, 4, w * h}, {284, 3, 1}};
    put16(10);
    for (Entry const& e : entries) {
        put16(e.tag);
        put16(e.type);
        put32(1);
        if (e.type == 3) {
            put16(e.value);
            put16(0);
        } else {
            put32(e.value);
        }
    }
    put32(0);
    for (std::uint32_t i = 0; i < bytes; ++i)
        t += char(i * 7 & 0xff);
    return t;
}

} // namespace nNotAFileTest

using namespace nNotAFileTest;

TEST_P(NotAFile, IsRefusedAsWhatItIsAndKeepsWhatWasLoaded)
{
    eName const kind = GetParam();
    std::string const name = mFolder / "name";
    std::string const missing = mFolder / "missing";
    bool made = false;
    switch (kind) {
    case eName::kFolder: made = nSpecialFiles::Make(eKind::kFolder, name); break;
    case eName::kFifo: made = nSpecialFiles::Make(eKind::kFifo, name); break;
    case eName::kDevice:
        // Without the right to make a device, a link to the null device: reading
        // it does no harm.
        made = nSpecialFiles::Make(eKind::kDevice, name) ||
               ::symlink("/dev/null", name.c_str()) == 0;
        break;
    case eName::kUnreadable:
        std::ofstream(name) << "[Stack]\nCount=0\n";
        made = ::chmod(name.c_str(), 0) == 0;
        break;
    }
    ASSERT_TRUE(made) << NameOf(kind);
    int const type = nSpecialFiles::TypeBits(name);
    for (cEntryPoint const& entry : EntryPoints()) {
        nSpecialFiles::cWatchdog watchdog(entry.what);
        std::string const before = entry.state();
        std::pair<std::string, std::string> refused;
        bool waited = false;
        {
            nSpecialFiles::cFifoRelease release(name);
            cModeBitsHold bits;
            if (kind == eName::kUnreadable && !bits.Holds())
                GTEST_SKIP() << "this process reads files whatever their access bits";
            refused = Load(entry, name);
            waited = release.Released();
        }
        EXPECT_FALSE(waited) << entry.what << ": waited on the name";
        EXPECT_EQ(refused.second, before) << entry.what << ": what was loaded before changed";
        // The missing name's reply and as many warnings; where the missing name
        // is said not to exist, this one is said to be what it is.
        auto const [reply, warnings] = Split(refused.first);
        auto const [missingReply, missingWarnings] = Split(Load(entry, missing).first);
        EXPECT_EQ(reply, missingReply) << entry.what << ": not the missing name's reply";
        ASSERT_EQ(warnings.size(), missingWarnings.size()) << entry.what << ": " << refused.first;
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            EXPECT_EQ(warnings[i].find(GetLocalString(2367)), std::string::npos)
                << entry.what << ": said not to exist: " << warnings[i];
            if (missingWarnings[i] == std::string(GetLocalString(2367)) + "\n<name>") {
                EXPECT_EQ(warnings[i], std::string(GetLocalString(TextOf(kind))) + "\n<name>") << entry.what;
            }
        }
        EXPECT_EQ(nSpecialFiles::TypeBits(name), type) << entry.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NotAFile,
                         testing::Values(eName::kFolder, eName::kFifo, eName::kDevice, eName::kUnreadable),
                         [](testing::TestParamInfo<eName> const& info) { return std::string(NameOf(info.param)); });

// Every kind of file the program saves by name, given a name that holds no
// regular file (directly or through a symbolic link): the save ends at once,
// answers what a save that cannot make its file answers, and leaves the name
// and its folder as they were.
TEST_P(SaveOntoNotAFile, IsRefusedAsAFileThatCannotBeMade)
{
    eTarget const kind = GetParam();
    std::filesystem::path const folder = std::filesystem::path(mFolder / "saves");
    std::filesystem::create_directories(folder);
    // A name under a file: no save can make it.
    std::ofstream(mFolder / "plain") << "plain";
    for (cSaveEntry const& entry : SaveEntries()) {
        nSpecialFiles::cWatchdog watchdog(entry.what);
        std::string const name = folder / entry.name;
        std::string const fifo = folder / "fifo";
        bool made = false;
        switch (kind) {
        case eTarget::kFolder: made = nSpecialFiles::Make(eKind::kFolder, name); break;
        case eTarget::kFifo: made = nSpecialFiles::Make(eKind::kFifo, name); break;
        case eTarget::kDevice:
            // Without the right to make a device, a link to the null device.
            made = nSpecialFiles::Make(eKind::kDevice, name) || ::symlink("/dev/null", name.c_str()) == 0;
            break;
        case eTarget::kLinkToFifo:
            made = nSpecialFiles::Make(eKind::kFifo, fifo) && ::symlink(fifo.c_str(), name.c_str()) == 0;
            break;
        }
        ASSERT_TRUE(made) << entry.what;
        auto listing = [&folder] {
            std::string names;
            for (auto const& item : std::filesystem::directory_iterator(folder))
                names += item.path().filename().string() + ";" + std::to_string(nSpecialFiles::TypeBits(item.path())) + " ";
            return names;
        };
        std::string const before = listing();
        std::string refused;
        bool waited = false;
        {
            nSpecialFiles::cFifoRelease release(kind == eTarget::kLinkToFifo ? fifo : name);
            refused = Save(entry, name);
            waited = release.Released();
        }
        EXPECT_FALSE(waited) << entry.what << ": waited on the name";
        EXPECT_EQ(listing(), before) << entry.what << ": the name or its folder changed";
        EXPECT_EQ(refused, Save(entry, mFolder / ("plain/" + std::string(entry.name)))) << entry.what;
        std::error_code ec;
        std::filesystem::remove_all(name, ec);
        std::filesystem::remove(fifo, ec);

        // Onto a missing name, or through a link to a file, the save is made (the
        // link kept) and answers otherwise.
        std::string const target = folder / "target";
        std::ofstream(target) << "old";
        ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
        EXPECT_NE(Save(entry, name), refused) << entry.what << ": no save answers as a refused one";
        EXPECT_EQ(nSpecialFiles::TypeBits(name), int(S_IFLNK)) << entry.what;
        EXPECT_NE(std::filesystem::file_size(target), 3u) << entry.what << ": the linked file was not saved";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveOntoNotAFile,
                         testing::Values(eTarget::kFolder, eTarget::kFifo, eTarget::kDevice, eTarget::kLinkToFifo),
                         [](testing::TestParamInfo<eTarget> const& info) { return std::string(NameOf(info.param)); });

// The loads that warn about a name they cannot read, and the start files named
// on the command line (GetSize), for each kind of name: the reply of a failed
// load and a message that says what the name is, word for word.
TEST_F(NotAFileMessages, SayWhatTheNameIs)
{
    struct Load {
        char const* what;
        std::function<std::string(std::string const&)> load;
        char const* reply;
    };
    auto script = [](char const* command) {
        return [command](std::string const& path) { return Script(std::string(command) + " " + path); };
    };
    std::vector<Load> const loads = {
        {"vl_loadproject", script("vl_loadproject"), "-1"},
        {"vl_loadsequence", script("vl_loadsequence"), "-1"},
        {"vl_loadbrush", script("vl_loadbrush"), "ERROR -1"},
        {"vl_loadpalette", script("vl_loadpalette"), "ERROR -1"},
        {"vl_loadimage", script("vl_loadimage"), "ERROR -1"},
        {"vl_loadspare", script("vl_loadspare"), "ERROR -1"},
        {"a start file",
         [](std::string const& path) {
             int w = 0, h = 0;
             return std::to_string(GetSize(path.c_str(), &w, &h));
         },
         "-1"},
    };
    struct Kind {
        char const* what;
        std::function<bool(std::string const&)> make;
        int text;
    };
    std::vector<Kind> const kinds = {
        {"missing", [](std::string const&) { return true; }, 2367},
        {"folder", [](std::string const& name) { return nSpecialFiles::Make(eKind::kFolder, name); }, 2375},
        {"FIFO", [](std::string const& name) { return nSpecialFiles::Make(eKind::kFifo, name); }, 2376},
        {"device",
         [](std::string const& name) {
             // Without the right to make a device, a link to the null device.
             return nSpecialFiles::Make(eKind::kDevice, name) || ::symlink("/dev/null", name.c_str()) == 0;
         },
         2377},
        {"unreadable file",
         [](std::string const& name) {
             std::ofstream(name) << "P6\n1 1\n255\nabc";
             return ::chmod(name.c_str(), 0) == 0;
         },
         2380},
    };
    for (Kind const& kind : kinds) {
        // No digits at the end: a name that ends in a number is one of a numbered sequence.
        std::string const name = mFolder / Replaced(std::string("name-") + kind.what, " ", "-");
        ASSERT_TRUE(kind.make(name)) << kind.what;
        nSpecialFiles::cModeBitsHold bits;
        if (kind.text == 2380 && !bits.Holds())
            GTEST_SKIP() << "this process reads files whatever their access bits: the unreadable file is not tried";
        for (Load const& load : loads) {
            nSpecialFiles::cWatchdog watchdog(load.what);
            nSpecialFiles::cFifoRelease release(name);
            Said().clear();
            std::string answer = load.load(name);
            for (std::string const& w : Said())
                answer += "\nwarning: " + w;
            EXPECT_EQ(Named(answer, name), std::string(load.reply) + "\nwarning: " + GetLocalString(kind.text) +
                                               "\n<name>")
                << load.what << ", " << kind.what;
        }
    }
    // The texts say so in words.
    EXPECT_STREQ(GetLocalString(2375), "This is a folder, not a regular file:");
    EXPECT_STREQ(GetLocalString(2376), "This is a FIFO (a named pipe), not a regular file:");
    EXPECT_STREQ(GetLocalString(2377), "This is a device, not a regular file:");
    EXPECT_STREQ(GetLocalString(2380), "This file may not be read (permission denied):");
}

// A sequence whose first image cannot be read makes no layer and answers
// failure, with the reader's warning; one that reads makes its layer.
TEST_F(NotAFileMessages, ASequenceThatCannotBeReadAnswersFailure)
{
    int const layers = cMultiProject::Current()->mLayerCount;
    std::string const cut = mFolder / "cut.tif";
    std::ofstream(cut, std::ios::binary) << GreyTiff(300, 200, 100);
    Said().clear();
    EXPECT_EQ(Script("vl_loadsequence " + cut), "-1");
    EXPECT_FALSE(Said().empty());
    EXPECT_EQ(cMultiProject::Current()->mLayerCount, layers);

    std::string const whole = mFolder / "whole.tif";
    std::ofstream(whole, std::ios::binary) << GreyTiff(30, 20, 600);
    Said().clear();
    EXPECT_EQ(Script("vl_loadsequence " + whole), "1");
    EXPECT_TRUE(Said().empty()) << Said().front();
    EXPECT_EQ(cMultiProject::Current()->mLayerCount, layers + 1);
}
