// A current project of 32 x 24 pixels with its page, undo image and stroke
// mask in the shared drawing context, for the script commands that draw, pick
// tools and read colours.
#pragma once

#include "../project/packfixture.h"

#include "blend/toolcontext.h"
#include "pluginhost/rexxmsg.h"
#include "project/himage.h"
#include "project/multiproject.h"
#include "project/paintundo.h"
#include "project/preservemode.h"
#include "raster/maskblock.h"
#include "tools/fillcontext.h"
#include "tools/newfoncdraw.h"
#include "tools/pens.h"
#include "tools/tooltype.h"

#include <string>
#include <vector>

inline std::string Script(std::string const& line)
{
    RexxMsg msg;
    msg.line = line.c_str();
    GereRexxMsg(&msg);
    return msg.reply.Text();
}

// The commands the current tool was sent, and the answer it gives them.
inline std::vector<std::string> gToolCommands;

inline int RecordCommand(NewTool*, char const* command, char* reply, int size)
{
    gToolCommands.emplace_back(command);
    std::snprintf(reply, std::size_t(size), "ok");
    return 1;
}

class ScriptTest : public PackTest {
protected:
    static constexpr int W = 32;
    static constexpr int H = 24;

    void SetUp() override
    {
        PackTest::SetUp();
        mProject = new cMultiProject(W, H, "script", 25.0, 1.0, 0, 0);
        MultiProject_SetCurrentDirect(mProject);
        HImage.page = &page;
        HImage.undo = &undo;
        HImage.width = W;
        HImage.height = H;
        MultiUndo_Restart();
        HImage.ToolCtx = ToolContext{};
        HImage.ToolCtx.StrokeMask = &mask;
        FillDefaultToolContext(&HImage.ToolCtx);
        mPens[0] = APen;
        mPens[1] = BPen;
        gToolCommands.clear();
    }
    void TearDown() override
    {
        SetCurrentPreserveMode(0);
        CloseRexxParse(); // the script shape and the command to redo
        FreeAllToolType();
        HImage.CurrentTool = nullptr;
        HImage.CurrentShape = nullptr;
        HImage.SetAsideShape = nullptr;
        HImage.ToolCtx = ToolContext{};
        HImage.page = HImage.undo = nullptr;
        MultiProject_SetCurrentDirect(nullptr);
        delete mProject;
        APen = mPens[0];
        BPen = mPens[1];
        PackTest::TearDown();
    }
    // The current tool records its script commands.
    void Record() { HImage.CurrentTool->ToolCMD = RecordCommand; }
    unsigned Alpha(int x, int y) const { return nPixel::Alpha(page.rows[y][x]); }

    RGBABlock page{W, H, true};
    RGBABlock undo{W, H, true};
    MaskBlock mask{W, H, true};
    cMultiProject* mProject = nullptr;
    Pixel mPens[2]{};
};
