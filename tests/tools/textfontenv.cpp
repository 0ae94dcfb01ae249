// Fontconfig of the tools tests sees only the bundled DejaVu fonts, whatever
// the machine has installed; set before anything asks for a font.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct DejaVuOnly {
    DejaVuOnly()
    {
        // In the temporary folder of the run (TMPDIR).
        std::string folderText = (std::filesystem::temp_directory_path() / "velmora-fonts-XXXXXX").string();
        char* folder = folderText.data();
        if (!mkdtemp(folder))
            return;
        std::string const conf = std::string(folder) + "/fonts.conf";
        FILE* f = std::fopen(conf.c_str(), "w");
        if (!f)
            return;
        std::fprintf(f,
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                     "<dir>/usr/share/fonts/truetype/dejavu</dir>\n<cachedir>%s/cache</cachedir>\n"
                     "</fontconfig>\n",
                     folder);
        if (std::fclose(f) == 0)
            setenv("FONTCONFIG_FILE", conf.c_str(), 1);
        mFolder = folder;
    }
    ~DejaVuOnly()
    {
        std::error_code ignored;
        if (!mFolder.empty())
            std::filesystem::remove_all(mFolder, ignored);
    }
    std::string mFolder;
};

DejaVuOnly const gDejaVuOnly;

} // namespace
