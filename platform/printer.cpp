/*
 * Builds a print job as a PDF in a temporary file and passes it to the spooler when the job is
 * closed. PrintOpenDoc hangs a job on the shared PrinterDoc; each page then runs from
 * PrintStartPage through PrintBlock and PrintText to PrintEndPage, and PrintCloseDoc finishes,
 * spools and deletes the file. A job that could not get its file is marked failed: the page calls
 * then do nothing, and the user is told once, at the close. Sizes and positions come from the page
 * format, measured from the top, and are flipped here because PDF measures upwards from the
 * bottom.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/filesystempath.h"
#include "core/pixel.h"
#include "core/warn.h"
#include "core/wstring.h"
#include "platform/pdfwriter.h"
#include "platform/printspool.h"
#include "raster/rgbablock.h"

namespace {

constexpr double kMargin = 18.0;     // a quarter inch
constexpr double kTextSize = 12.0;   // points
constexpr char const* kJobTitle = "Velmora";

// Owned by PrinterDoc::context from PrintOpenDoc until PrintCloseDoc, or until the next
// PrintOpenDoc drops it.
struct cPrintJob {
    cPdfWriter pdf;
    // Empty when no file was created; otherwise whoever deletes the job must also unlink this
    // file.
    std::string path;
    // Set only while opening, and never reset: a failed job stays failed until it is closed.
    bool failed = false;
};

PrinterDoc* gDoc = nullptr;
PageSetupPanel gPageSetupPanel = nullptr;

// Null both without a document and without a job in progress, so callers need a single test.
cPrintJob* Job(PrinterDoc* doc)
{
    return doc ? static_cast<cPrintJob*>(doc->context) : nullptr;
}

// Whole points: A4 with its margins has 595.276 - 36 = 559.276, which gives 559. Block and text
// positions are fractions of this truncated size.
double Width(PrinterPageFormat const& f)
{
    return std::trunc(f.right - f.left);
}

double Height(PrinterPageFormat const& f)
{
    return std::trunc(f.bottom - f.top);
}

// The WinAnsi byte of a character, '?' for one the standard fonts cannot show.
char WinAnsi(wchar_t c)
{
    // Printable ASCII and the upper Latin-1 range have the same value in both encodings. Between
    // 0x80 and 0x9f they differ, so the characters WinAnsi keeps there need the table below: the
    // euro sign, U+20AC, becomes byte 0x80.
    if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff))
        return char(c);
    switch (c) {
    case 0x20ac: return char(0x80);
    case 0x0160: return char(0x8a);
    case 0x0152: return char(0x8c);
    case 0x017d: return char(0x8e);
    case 0x0161: return char(0x9a);
    case 0x0153: return char(0x9c);
    case 0x017e: return char(0x9e);
    case 0x0178: return char(0x9f);
    default: return '?';
    }
}

// Keeps the first line without the blanks around it: " letter \n" gives "letter". Null, or a line
// of blanks only, gives an empty string.
std::string TrimmedLine(char const* name)
{
    std::string s = name ? name : "";
    std::size_t end = s.find_first_of("\r\n");
    if (end != std::string::npos)
        s.resize(end);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    std::size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

// Closes the clip of the page and the page.
int PrintEndPageOf(cPrintJob* job)
{
    // The clip was opened with "q" in PrintStartPage; the "Q" must go out before the page ends to
    // keep the pair balanced.
    if (!job->pdf.InPage())
        return -1;
    job->pdf.Content("Q\n");
    return job->pdf.EndPage() ? 0 : -1;
}

} // namespace

namespace {

struct Paper {
    char const* name;
    double w, h;
};
// Upright sizes in points, the shorter side first, as PaperOfFormat expects. The first entry is
// the fallback of MakePageFormat, and the order gives the indices of PaperName.
Paper const sgPapers[] = {
    {"a4", 595.276, 841.89}, {"letter", 612.0, 792.0}, {"legal", 612.0, 1008.0},
    {"a3", 841.89, 1190.551}, {"a5", 419.528, 595.276},
};
constexpr int kPaperCount = int(sizeof sgPapers / sizeof sgPapers[0]);

} // namespace

int PaperCount()
{
    return kPaperCount;
}

char const* PaperName(int index)
{
    return index >= 0 && index < kPaperCount ? sgPapers[index].name : nullptr;
}

int PaperOfFormat(PrinterPageFormat const& format)
{
    // Sorting the sides makes the orientation irrelevant: 841.89 x 595.276 is compared as 595.276
    // x 841.89 and gives index 0. Half a point of tolerance absorbs rounding.
    double const w = std::min(format.paperWidth, format.paperHeight);
    double const h = std::max(format.paperWidth, format.paperHeight);
    for (int i = 0; i < kPaperCount; ++i)
        if (std::fabs(sgPapers[i].w - w) < 0.5 && std::fabs(sgPapers[i].h - h) < 0.5)
            return i;
    return -1;
}

bool IsLandscape(PrinterPageFormat const& format)
{
    return format.paperWidth > format.paperHeight;
}

PrinterPageFormat MakePageFormat(char const* paper, bool landscape)
{
    // Stays in place when the name is null, empty or unknown. Names are compared without regard to
    // case.
    Paper const* chosen = &sgPapers[0];
    for (Paper const& p : sgPapers)
        if (paper && strcasecmp(paper, p.name) == 0)
            chosen = &p;
    PrinterPageFormat f;
    f.paperWidth = landscape ? chosen->h : chosen->w;
    f.paperHeight = landscape ? chosen->w : chosen->h;
    f.marginLeft = kMargin;
    f.marginTop = kMargin;
    // The printable area starts at 0, so its right edge is also its width: letter gives 612 - 36 =
    // 576, and 792 - 36 = 756 for the height.
    f.right = f.paperWidth - 2 * kMargin;
    f.bottom = f.paperHeight - 2 * kMargin;
    return f;
}

PrinterPageFormat DefaultPageFormat()
{
    std::string name = TrimmedLine(std::getenv("PAPERSIZE"));
    if (name.empty()) {
        if (std::FILE* f = std::fopen("/etc/papersize", "r")) {
            char line[64] = {0};
            // The first line that is not a comment names the paper.
            while (std::fgets(line, sizeof line, f)) {
                name = TrimmedLine(line);
                if (!name.empty() && name[0] != '#')
                    break;
                // Forgets a comment line, so that a file holding nothing else leaves the name
                // empty and ends in the A4 fallback.
                name.clear();
            }
            std::fclose(f);
        }
    }
    return MakePageFormat(name.c_str());
}

PrinterDoc* PD()
{
    // The same object serves later jobs, so a format chosen in ConfigPrinter lasts until it is
    // changed again.
    if (!gDoc) {
        gDoc = new (std::nothrow) PrinterDoc();
        if (!gDoc)
            return nullptr;
        gDoc->pageFormat = DefaultPageFormat();
        gDoc->pageSetupDone = PageSetupDone;
        gDoc->printSettingsDone = PrintSettingsDone;
    }
    return gDoc;
}

void SetPageSetupPanel(PageSetupPanel panel)
{
    gPageSetupPanel = panel;
}

int ConfigPrinter(char*)
{
    PrinterDoc* doc = PD();
    if (!doc)
        return -1;
    // A page format without a printable area is replaced by the default one.
    if (!(Width(doc->pageFormat) >= 1.0 && Height(doc->pageFormat) >= 1.0))
        doc->pageFormat = DefaultPageFormat();
    // The panel works on a copy: a cancelled set-up, or one that leaves less than a point of width
    // or height, does not touch the stored format.
    PrinterPageFormat edited = doc->pageFormat;
    bool accepted = gPageSetupPanel && gPageSetupPanel(&edited);
    if (accepted && Width(edited) >= 1.0 && Height(edited) >= 1.0)
        doc->pageFormat = edited;
    doc->pageSetupDone(nullptr, nullptr, accepted ? 1 : 0);
    return 0;
}

void PageSetupDone(void*, void*, unsigned char)
{
}

void PrintSettingsDone(void*, void*, unsigned char)
{
}

int GetPrinterName(char* name)
{
    if (!name)
        return 0;
    // Eight bytes, the terminating null included, so the caller's buffer must hold at least that
    // many.
    std::memcpy(name, "Default", 8);
    return 1;
}

double GetPrinterProp(char*)
{
    PrinterDoc* doc = PD();
    if (!doc)
        return 1.0;
    double w = Width(doc->pageFormat);
    double h = Height(doc->pageFormat);
    if (!(w >= 1.0 && h >= 1.0))
        return 1.0;
    // A4 upright gives 559 / 805, about 0.694.
    return w / h;
}

PrinterDoc* PrintOpenDoc()
{
    PrinterDoc* doc = PD();
    if (!doc)
        return nullptr;
    // A job that was never closed is dropped with its file.
    if (cPrintJob* old = Job(doc)) {
        if (!old->path.empty())
            unlink(old->path.c_str());
        delete old;
    }
    cPrintJob* job = new (std::nothrow) cPrintJob();
    // Replaces the pointer just deleted even when the allocation failed; the context is then null
    // and later calls find no job.
    doc->context = job;
    if (!job)
        return doc;
    cFileSystemPath folder(cFileSystemPath::kTemporary);
    job->path = std::string(folder.Chars()) + "/velmora-print-XXXXXX.pdf";
    // The six X are replaced in the string itself, so path then names the real file. The 4 is the
    // length of the ".pdf" suffix that must stay.
    int fd = mkostemps(job->path.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        // Nothing was created, so there must be no name left for PrintCloseDoc to unlink.
        job->path.clear();
        job->failed = true;
        return doc;
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        // No stream took over the descriptor, so it is closed here. The path stays, because the
        // file exists and is removed at the close.
        close(fd);
        job->failed = true;
        return doc;
    }
    if (!job->pdf.Open(file))
        job->failed = true;
    return doc;
}

bool PrintStartPage(PrinterDoc* doc)
{
    cPrintJob* job = Job(doc);
    if (!job || job->failed)
        return false;
    PrinterPageFormat const& f = doc->pageFormat;
    if (!job->pdf.BeginPage(f.paperWidth, f.paperHeight))
        return false;
    // Everything is cut to the printable area.
    double w = f.right - f.left;
    double h = f.bottom - f.top;
    // The rectangle's lower edge is counted from the bottom of the paper: for A4, 841.89 - 18 -
    // 805.89 = 18. The clip uses the untruncated size.
    job->pdf.Content("q " + cPdfWriter::Number(f.marginLeft) + " "
                     + cPdfWriter::Number(f.paperHeight - f.marginTop - h) + " " + cPdfWriter::Number(w) + " "
                     + cPdfWriter::Number(h) + " re W n\n");
    return true;
}

// On letter (576 x 756), a block of 0.5 x 0.5 centred on (0.5, 0.5) gives left 144, top 189, right
// 432, bottom 567. Edges may lie outside the page; they are only held to the 16-bit range.
PrintRect PrintBlockRect(PrinterPageFormat const& format, double w, double h, double cx, double cy)
{
    double W = Width(format);
    double H = Height(format);
    auto whole = [](double v) {
        v = std::trunc(v);
        return v >= 32767.0 ? 32767 : (v <= -32768.0 ? -32768 : int(v));
    };
    return {whole((cx - w / 2) * W), whole((cy - h / 2) * H), whole((cx + w / 2) * W), whole((cy + h / 2) * H)};
}

void PrintBlock(PrinterDoc* doc, RGBABlock* block, double w, double h, double cx, double cy)
{
    cPrintJob* job = Job(doc);
    if (!job || job->failed || !block || !block->pixels || block->width < 1 || block->height < 1)
        return;
    PrintRect r = PrintBlockRect(doc->pageFormat, w, h, cx, cy);
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    // The stored colours are printed; alpha is ignored.
    RGBABlock const* b = block;
    // The callback fills row y as packed RGB, three bytes a pixel. An empty name means the image
    // was not added, and nothing is drawn.
    std::string name = job->pdf.AddImage(b->width, b->height, [b](int y, std::uint8_t* rgb) {
        Pixel const* p = b->pixels + std::size_t(y) * std::size_t(b->width);
        for (int x = 0; x < b->width; ++x) {
            rgb[3 * x] = std::uint8_t(nPixel::Red(p[x]));
            rgb[3 * x + 1] = std::uint8_t(nPixel::Green(p[x]));
            rgb[3 * x + 2] = std::uint8_t(nPixel::Blue(p[x]));
        }
    });
    if (name.empty())
        return;
    PrinterPageFormat const& f = doc->pageFormat;
    double x = f.marginLeft + r.left;
    double y = f.paperHeight - f.marginTop - r.bottom;
    // PDF draws an image into a unit square, so the matrix scales it to the rectangle and moves
    // its lower left corner to (x, y). The letter example gives 288 x 378 at (162, 207).
    job->pdf.Content("q " + std::to_string(r.right - r.left) + " 0 0 " + std::to_string(r.bottom - r.top) + " "
                     + cPdfWriter::Number(x) + " " + cPdfWriter::Number(y) + " cm /" + name + " Do Q\n");
}

void PrintText(PrinterDoc* doc, char* text, double x, double y)
{
    cPrintJob* job = Job(doc);
    if (!job || job->failed || !text)
        return;
    PrinterPageFormat const& f = doc->pageFormat;
    double px = std::trunc(Width(f) * x);
    // The 0.05 moves the baseline down the page: on letter with y = 0 it is trunc(37.8) = 37
    // points below the printable top, at 792 - 18 - 37 = 737 in PDF terms.
    double py = std::trunc(Height(f) * (y + 0.05));
    cWString wide(text, cWString::eDefault);
    std::string bytes;
    for (int i = 0; i < wide.Length(); ++i)
        bytes += WinAnsi(wide[i]);
    job->pdf.Content("BT /F1 " + cPdfWriter::Number(kTextSize) + " Tf " + cPdfWriter::Number(f.marginLeft + px) + " "
                     + cPdfWriter::Number(f.paperHeight - f.marginTop - py) + " Td " + cPdfWriter::Literal(bytes)
                     + " Tj ET\n");
}

int PrintEndPage(PrinterDoc* doc)
{
    cPrintJob* job = Job(doc);
    if (!job || job->failed)
        return -1;
    return PrintEndPageOf(job);
}

int PrintCloseDoc(PrinterDoc* doc)
{
    cPrintJob* job = Job(doc);
    if (!job)
        return -1;
    // Detached first, so the state is ready for a new job whichever way this one ends.
    doc->context = nullptr;
    // A page left open is ended here, before the document is closed.
    if (job->pdf.InPage())
        PrintEndPageOf(job);
    int result = 0;
    // The PDF must be closed before it is spooled, as the command reads the file by its path. A
    // document without pages is not sent and counts as success.
    bool written = !job->failed && job->pdf.Close();
    if (!written) {
        HWarn("Cannot print: the print file could not be written in the temporary folder.");
        result = -1;
    } else if (job->pdf.PageCount() > 0) {
        int exitStatus = 0;
        ePrintSpool spooled = SpoolPrintFile(job->path, kJobTitle, &exitStatus);
        std::string command = PrintCommand();
        switch (spooled) {
        case kSpoolDone:
            break;
        case kSpoolNoCommand:
            HWarnEx("Cannot print: the command \"%s\" was not found. Printing needs the CUPS client "
                    "(Debian package cups-client).",
                    command.c_str());
            break;
        case kSpoolRefused:
            HWarnEx("Cannot print: \"%s\" did not accept the job (status %d). Is a default printer set up?",
                    command.c_str(), exitStatus);
            break;
        case kSpoolTimeOut:
            HWarnEx("Cannot print: \"%s\" did not finish in time.", command.c_str());
            break;
        }
        result = int(spooled);
    }
    // SpoolPrintFile returns only after the command has ended or could not start, so the file is
    // no longer needed.
    if (!job->path.empty())
        unlink(job->path.c_str());
    delete job;
    return result;
}
