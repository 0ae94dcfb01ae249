/*
 * Runs print jobs from page layout to the PDF that reaches the print command, and checks the bytes
 * of that PDF. The print command is replaced by a small shell script that saves its arguments and
 * a copy of the job, because the real job file is gone once the document is closed. Page format,
 * print command and setup panel are shared by the whole process, so the fixture and the tests put
 * them back. A job runs in a fixed order: open, start page, place content, end page, close.
 */
#include "core/pixel.h"
#include "platform/pdfwriter.h"
#include "platform/printer.h"
#include "platform/printspool.h"
#include "raster/rgbablock.h"
#include "tests/core/tempfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A line feed at the end adds no empty last line, so the count equals the number of lines written.
// Empty text gives an empty list.
std::vector<std::string> Lines(std::string const& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Every object the cross-reference table lists starts where it says.
void ExpectValidXref(std::string const& pdf)
{
    // rfind with position 0 can match at the start alone, which makes it a prefix test.
    ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    std::size_t sx = pdf.rfind("startxref\n");
    ASSERT_NE(sx, std::string::npos);
    // The offset follows the 10 characters of "startxref\n". Searching from the back finds the
    // last such mark.
    std::size_t xref = std::stoul(pdf.substr(sx + 10));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
    std::istringstream in(pdf.substr(xref + 5));
    int first = -1, count = 0;
    in >> first >> count;
    ASSERT_EQ(first, 0);
    ASSERT_GT(count, 3);
    std::string line;
    // Reads off the rest of the "0 count" line; otherwise the first entry read in the loop would
    // be that empty remainder.
    std::getline(in, line);
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(std::getline(in, line));
        ASSERT_EQ(line.size(), 19u) << line;  // 20 bytes with the line feed
        // Entry 0 heads the list of free objects and has no offset to an object.
        if (i == 0)
            continue;
        // The first ten characters are the byte offset, and the entry's index is the object number
        // expected there.
        std::size_t offset = std::stoul(line.substr(0, 10));
        std::string head = std::to_string(i) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << i;
    }
    EXPECT_NE(pdf.find("trailer\n<< /Size " + std::to_string(count) + " /Root 1 0 R >>"), std::string::npos);
}

// The decompressed bytes of the stream that follows the first occurrence of key.
std::string InflateAfter(std::string const& pdf, std::string const& key)
{
    // An empty result stands for failure too: key not found, damaged data, or a stream that does
    // not fit the buffer.
    std::size_t at = pdf.find(key);
    if (at == std::string::npos)
        return {};
    std::size_t start = pdf.find("stream\n", at) + 7;
    z_stream z{};
    inflateInit(&z);
    // Room for 65536 bytes. A longer stream does not reach Z_STREAM_END in the one call and comes
    // back empty, so raise this before testing larger images.
    std::string out(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
    // The input runs on to the end of the PDF; inflate stops by itself where the compressed data
    // ends.
    z.avail_in = uInt(pdf.size() - start);
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int rc = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PD() is one shared record, so a page format left by an earlier test has to be replaced
        // before the next one measures anything.
        ASSERT_NE(PD(), nullptr);
        PD()->pageFormat = MakePageFormat("letter");
    }
    void TearDown() override { SetPrintCommand(nullptr); }

    // A stand-in for lp that records its arguments, the mode of the file and
    // a copy of it, then ends with the given status.
    std::string StandIn(int status)
    {
        std::string script = mFolder / "fake-lp";
        // The third argument is the job, after "-t" and the title. Its mode and contents are saved
        // before the script exits, since the caller removes the job afterwards. The given status
        // becomes the command's exit status.
        mFolder.WriteFile("fake-lp", "#!/bin/sh\n"
                                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                                         + (mFolder / "args") + "'\n"
                                         "stat -c %a \"$3\" > '" + (mFolder / "mode") + "'\n"
                                         "cp \"$3\" '" + (mFolder / "job.pdf") + "'\n"
                                         "exit " + std::to_string(status) + "\n");
        ::chmod(script.c_str(), 0700);
        return script;
    }

    TempFolder mFolder;
};

TEST_F(PrintTest, PageLayoutIsInWholePointsOfThePrintableArea)
{
    // Zeroed room for the name; the call reports success with 1.
    char name[16] = {0};
    EXPECT_EQ(GetPrinterName(name), 1);
    EXPECT_STREQ(name, "Default");

    // Letter less quarter-inch margins: 576 × 756 points.
    PrinterPageFormat const letter = MakePageFormat("letter");
    EXPECT_EQ(GetPrinterProp(nullptr), 576.0 / 756.0);
    PD()->pageFormat = MakePageFormat("a4");  // 559.276 × 805.89: truncated first
    EXPECT_EQ(GetPrinterProp(nullptr), 559.0 / 805.0);

    struct Case {
        // Width, height and centre are fractions of the printable area. In the last case 0.1 × 756
        // = 75.6 is cut to 75, so the bottom is 567 + 75 = 642, and the left edge 172.8 - 72 =
        // 100.8 becomes 100. A block may reach outside the area, hence the negative edges in the
        // second case.
        double w, h, cx, cy;
        PrintRect expect;
    };
    Case const cases[] = {
        {1, 1, 0.5, 0.5, {0, 0, 576, 756}},
        {0.5, 0.5, 0, 0, {-144, -189, 144, 189}},
        {0.25, 0.1, 0.3, 0.8, {100, 567, 244, 642}},
    };
    for (Case const& c : cases) {
        PrintRect r = PrintBlockRect(letter, c.w, c.h, c.cx, c.cy);
        EXPECT_EQ(r.left, c.expect.left);
        EXPECT_EQ(r.top, c.expect.top);
        EXPECT_EQ(r.right, c.expect.right);
        EXPECT_EQ(r.bottom, c.expect.bottom);
    }
}

namespace {

// The panel is a plain function without captures, so its input and its scripted reply travel
// through these variables. Set sgAnswer and sgAccept before calling ConfigPrinter.
PrinterPageFormat sgOffered;
PrinterPageFormat sgAnswer;
bool sgAccept = false;

bool StubPanel(PrinterPageFormat* format)
{
    // The answer is written even when the panel then refuses, which shows that a cancelled setup
    // ignores the edited format.
    sgOffered = *format;
    *format = sgAnswer;
    return sgAccept;
}

} // namespace

TEST_F(PrintTest, PageSetupKeepsWhatThePanelAccepts)
{
    // Papers either way round.
    for (int i = 0; i < PaperCount(); ++i) {
        PrinterPageFormat const up = MakePageFormat(PaperName(i)), side = MakePageFormat(PaperName(i), true);
        EXPECT_EQ(PaperOfFormat(up), i);
        EXPECT_EQ(PaperOfFormat(side), i);
        EXPECT_FALSE(IsLandscape(up));
        EXPECT_TRUE(IsLandscape(side));
        EXPECT_EQ(side.paperWidth, up.paperHeight);
        EXPECT_EQ(side.right - side.left, up.bottom - up.top);
    }
    EXPECT_EQ(PaperName(PaperCount()), nullptr);
    PrinterPageFormat odd = MakePageFormat("a4");
    // A width that fits no known paper gives -1 instead of the nearest match.
    odd.paperWidth = 100;
    EXPECT_EQ(PaperOfFormat(odd), -1);

    // Without a panel the setup counts as cancelled.
    SetPageSetupPanel(nullptr);
    EXPECT_EQ(ConfigPrinter(nullptr), 0);
    EXPECT_EQ(GetPrinterProp(nullptr), 576.0 / 756.0);

    SetPageSetupPanel(StubPanel);
    // The cases build on each other: prop is the ratio in force after the step. Letter on its side
    // is accepted first, so the two rejected answers must leave 756 / 576 standing.
    struct Case {
        PrinterPageFormat answer;
        bool accept;
        double prop;
    } const cases[] = {
        {MakePageFormat("letter", true), true, 756.0 / 576.0},
        {MakePageFormat("a3"), false, 756.0 / 576.0},         // cancelled
        {PrinterPageFormat{}, true, 756.0 / 576.0},           // no printable area
        {MakePageFormat("letter"), true, 576.0 / 756.0},
    };
    for (Case const& c : cases) {
        // Copied before the call, which may replace the shared format; the panel must have been
        // offered this one.
        PrinterPageFormat const before = PD()->pageFormat;
        sgAnswer = c.answer;
        sgAccept = c.accept;
        EXPECT_EQ(ConfigPrinter(nullptr), 0);
        EXPECT_EQ(sgOffered.paperWidth, before.paperWidth);
        EXPECT_EQ(GetPrinterProp(nullptr), c.prop);
    }
    SetPageSetupPanel(nullptr);
}

TEST_F(PrintTest, JobBecomesAPdfHandedToTheCommandAsArguments)
{
    // A temporary folder whose name a shell would split and expand.
    std::string tmp = mFolder / "print $(touch hacked) here";
    ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
    ScopedEnv env("TMPDIR", tmp.c_str());
    SetPrintCommand(StandIn(0).c_str());

    RGBABlock block(4, 2, true);
    for (int i = 0; i < 8; ++i)
        block.pixels[i] = nPixel::Make(255, 10 * i, 100 + i, 200 - i);
    block.pixels[7] = 0;  // transparent prints as its stored colour, black

    PrinterDoc* doc = PrintOpenDoc();
    // The open document is the shared record itself, not a new object.
    ASSERT_EQ(doc, PD());
    ASSERT_TRUE(PrintStartPage(doc));
    PrintBlock(doc, &block, 1, 1, 0.5, 0.5);
    char text[] = "Hi (x) \xa4\\";  // the euro sign in the 8-bit encoding
    PrintText(doc, text, 0, 0);
    EXPECT_EQ(PrintEndPage(doc), 0);
    ASSERT_TRUE(PrintStartPage(doc));
    PrintBlock(doc, &block, 0.5, 0.5, 0, 0);
    EXPECT_EQ(PrintEndPage(doc), 0);
    EXPECT_EQ(PrintCloseDoc(doc), 0);

    std::vector<std::string> args = Lines(mFolder.ReadFile("args"));
    // A shell would have split the path at its spaces and produced more than three arguments.
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0], "-t");
    EXPECT_EQ(args[1], "Velmora");
    EXPECT_EQ(args[2].rfind(tmp + "/velmora-print-", 0), 0u) << args[2];
    EXPECT_EQ(args[2].substr(args[2].size() - 4), ".pdf");
    // Readable and writable by the owner alone while the command has it.
    EXPECT_EQ(mFolder.ReadFile("mode"), "600\n");
    EXPECT_FALSE(std::filesystem::exists(args[2])) << "the print file is removed";
    EXPECT_FALSE(std::filesystem::exists(mFolder / "hacked"));

    std::string pdf = mFolder.ReadFile("job.pdf");
    ExpectValidXref(pdf);
    EXPECT_NE(pdf.find("/Type /Pages /Kids [") , std::string::npos);
    EXPECT_NE(pdf.find("/Count 2 >>"), std::string::npos);
    // PDF heights count up from the foot of the page, so the printable top is 18 + 756 = 774 and
    // the text's baseline 774 - 37 = 737. The second image is 288 × 378 around the corner (18,
    // 774): left 18 - 144 = -126, bottom 774 - 189 = 585.
    EXPECT_NE(pdf.find("/MediaBox [0 0 612 792]"), std::string::npos);
    // Clipped to the printable area; the whole-page block covers it; the text's
    // baseline is trunc(756 × 0.05) = 37 points below the printable top.
    EXPECT_NE(pdf.find("q 18 18 576 756 re W n\nq 576 0 0 756 18 18 cm /Im1 Do Q\n"
                       "BT /F1 12 Tf 18 737 Td (Hi \\(x\\) \\200\\\\) Tj ET\nQ\n"),
              std::string::npos);
    // The quarter-size block centred on the top-left corner: only its
    // lower-right quarter falls inside the clip.
    EXPECT_NE(pdf.find("q 18 18 576 756 re W n\nq 288 0 0 378 -126 585 cm /Im2 Do Q\nQ\n"), std::string::npos);

    std::string rgb = InflateAfter(pdf, "/Subtype /Image /Width 4 /Height 2");
    // 4 × 2 pixels of three bytes; alpha is not stored, and the transparent pixel 7 begins at byte
    // 21.
    ASSERT_EQ(rgb.size(), 24u);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(std::uint8_t(rgb[3 * i]), 10 * i);
        EXPECT_EQ(std::uint8_t(rgb[3 * i + 1]), 100 + i);
        EXPECT_EQ(std::uint8_t(rgb[3 * i + 2]), 200 - i);
    }
    EXPECT_EQ(rgb.substr(21), std::string(3, '\0'));
}

TEST_F(PrintTest, FailuresToPrintAreReportedAndLeaveNoFile)
{
    // Job files go to the test's own folder, where printFiles can count them.
    ScopedEnv env("TMPDIR", mFolder.Path().c_str());
    auto printOnePage = [] {
        PrinterDoc* doc = PrintOpenDoc();
        EXPECT_TRUE(PrintStartPage(doc));
        char line[] = "page";
        PrintText(doc, line, 0.1, 0.1);
        EXPECT_EQ(PrintEndPage(doc), 0);
        return PrintCloseDoc(doc);
    };
    auto printFiles = [this] {
        int n = 0;
        for (auto const& e : std::filesystem::directory_iterator(mFolder.Path()))
            n += e.path().filename().string().rfind("velmora-print-", 0) == 0;
        return n;
    };

    SetPrintCommand((mFolder / "no-such-lp").c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(printOnePage(), kSpoolNoCommand);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("was not found"), std::string::npos);

    SetPrintCommand(StandIn(3).c_str());
    testing::internal::CaptureStderr();
    EXPECT_EQ(printOnePage(), kSpoolRefused);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("did not accept the job (status 3)"), std::string::npos);
    EXPECT_EQ(printFiles(), 0);

    // A job without pages prints nothing.
    std::filesystem::remove(mFolder / "args");
    PrinterDoc* doc = PrintOpenDoc();
    EXPECT_EQ(PrintCloseDoc(doc), 0);
    EXPECT_FALSE(std::filesystem::exists(mFolder / "args"));
    EXPECT_EQ(printFiles(), 0);

    // Outside a job nothing is placed and nothing fails loudly.
    EXPECT_FALSE(PrintStartPage(doc));
    // The document was closed above, so ending a page or closing again gives -1.
    EXPECT_EQ(PrintEndPage(doc), -1);
    EXPECT_EQ(PrintCloseDoc(doc), -1);
}

TEST(PdfWriterTest, NumbersAndStringsAreWrittenForPdf)
{
    EXPECT_EQ(cPdfWriter::Number(12.0), "12");
    // A value that rounds to zero loses its sign, and an infinite one is written as 0.
    EXPECT_EQ(cPdfWriter::Number(-0.00001), "0");
    EXPECT_EQ(cPdfWriter::Number(595.276), "595.276");
    EXPECT_EQ(cPdfWriter::Number(1e300 * 1e300), "0");
    // Parentheses and backslashes get a backslash; bytes outside printable text become three octal
    // digits, so 0xff turns into \377.
    EXPECT_EQ(cPdfWriter::Literal("a(b)c\\\n\xff"), "(a\\(b\\)c\\\\\\012\\377)");
}

} // namespace
