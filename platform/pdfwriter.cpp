/*
 * Writes a PDF front to back without seeking, noting where each object starts so that Close can
 * build the cross-reference table. The calls run Open, then BeginPage, Content and images, and
 * EndPage for each page, then Close. Images go straight to the file, while the page's operators
 * wait in mContent until EndPage. mOffset counts the bytes written, so the document must begin at
 * the start of the file. The first failed write sets mFailed, which silences later writes and
 * makes Close return false.
 */
#include "platform/pdfwriter.h"

#include <zlib.h>

#include <charconv>
#include <cmath>

namespace {

// Open reserves these numbers by its first three NewObject calls, so their order there must match.
constexpr int kCatalog = 1;
constexpr int kPageTree = 2;
constexpr int kFont = 3;

} // namespace

cPdfWriter::~cPdfWriter()
{
    // Still set when BeginImage fails after starting zlib, since AddImage then returns without
    // calling EndImage.
    if (mDeflate) {
        deflateEnd(static_cast<z_stream*>(mDeflate));
        delete static_cast<z_stream*>(mDeflate);
    }
    if (mFile)
        std::fclose(mFile);
}

std::string cPdfWriter::Number(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    // A value too long for the buffer, such as 1e80, comes out as 0.
    if (result.ec != std::errc())
        return "0";
    std::string s(buffer, result.ptr);
    // Trailing zeros and a bare point say nothing.
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // -0.00001 is printed as -0.0000, stripped to -0 and returned as 0.
    if (s.empty() || s == "-" || s == "-0")
        return std::string(1, '0');
    return s;
}

std::string cPdfWriter::Literal(std::string const& bytes)
{
    std::string s = "(";
    for (unsigned char c : bytes) {
        if (c == '(' || c == ')' || c == '\\') {
            s += '\\';
            s += char(c);
        } else if (c < 32 || c > 126) {
            // Three octal digits are written even for small values, so a digit that follows in the
            // text cannot join the escape: byte 233 becomes \351.
            char octal[5] = {'\\', char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)), char('0' + (c & 7)), 0};
            s += octal;
        } else {
            s += char(c);
        }
    }
    s += ')';
    return s;
}

void cPdfWriter::Write(void const* data, std::size_t n)
{
    if (!mFile || mFailed || n == 0)
        return;
    if (std::fwrite(data, 1, n, mFile) != n)
        mFailed = true;
    mOffset += (long long)n;
}

int cPdfWriter::NewObject()
{
    mOffsets.push_back(-1);
    return int(mOffsets.size());
}

void cPdfWriter::StartObject(int number)
{
    mOffsets[std::size_t(number - 1)] = mOffset;
    Write(std::to_string(number) + " 0 obj\n");
}

bool cPdfWriter::Open(std::FILE* file)
{
    if (!file || mFile)
        return false;
    mFile = file;
    // Binary bytes in the comment tell transfer programs the file is binary.
    Write("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    NewObject();  // catalogue, written at the end
    NewObject();  // page tree, written at the end
    StartObject(NewObject());
    Write("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n");
    return !mFailed;
}

bool cPdfWriter::BeginPage(double width, double height)
{
    if (!mFile || mInPage || mFailed)
        return false;
    mInPage = true;
    mPageWidth = width;
    mPageHeight = height;
    mContent.clear();
    mPageImages.clear();
    mPageImageNames.clear();
    return true;
}

void cPdfWriter::Content(std::string const& operators)
{
    if (mInPage)
        mContent += operators;
}

bool cPdfWriter::BeginImage(int w, int h, int& number)
{
    if (!mInPage || mFailed || w < 1 || h < 1 || mDeflate)
        return false;
    // The parentheses zero the struct, which makes zlib use its default allocator.
    z_stream* z = new z_stream();
    if (deflateInit(z, Z_DEFAULT_COMPRESSION) != Z_OK) {
        delete z;
        return false;
    }
    mDeflate = z;
    number = NewObject();
    // The compressed length is unknown until the last row, so the header refers to a second object
    // for it. That object must take the very next number, because EndImage writes it as number +
    // 1.
    int length = NewObject();
    StartObject(number);
    Write("<< /Type /XObject /Subtype /Image /Width " + std::to_string(w) + " /Height " + std::to_string(h)
          + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length " + std::to_string(length)
          + " 0 R >>\nstream\n");
    mStreamStart = mOffset;
    mOut.resize(65536);
    return !mFailed;
}

bool cPdfWriter::ImageRow(std::uint8_t const* rgb, std::size_t n, bool last)
{
    z_stream* z = static_cast<z_stream*>(mDeflate);
    z->next_in = const_cast<Bytef*>(rgb);
    z->avail_in = uInt(n);
    int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
        z->next_out = mOut.data();
        z->avail_out = uInt(mOut.size());
        int rc = deflate(z, flush);
        if (rc == Z_STREAM_ERROR)
            return false;
        Write(mOut.data(), mOut.size() - z->avail_out);
        // Before the last row it is enough that the input is used up; zlib may hold output back
        // for a later call. The last row loops until the whole stream is out.
        if (last ? rc == Z_STREAM_END : z->avail_in == 0)
            break;
    }
    return !mFailed;
}

void cPdfWriter::EndImage(int number)
{
    z_stream* z = static_cast<z_stream*>(mDeflate);
    deflateEnd(z);
    delete z;
    mDeflate = nullptr;
    // Taken before the newline below is written, as that is not part of the stream data.
    long long length = mOffset - mStreamStart;
    Write("\nendstream\nendobj\n");
    StartObject(number + 1);
    Write(std::to_string(length) + "\nendobj\n");
}

bool cPdfWriter::EndPage()
{
    if (!mInPage)
        return false;
    mInPage = false;
    int content = NewObject();
    StartObject(content);
    Write("<< /Length " + std::to_string(mContent.size()) + " >>\nstream\n");
    Write(mContent);
    Write("\nendstream\nendobj\n");
    int page = NewObject();
    StartObject(page);
    std::string images;
    for (std::size_t i = 0; i < mPageImages.size(); ++i)
        images += " /" + mPageImageNames[i] + " " + std::to_string(mPageImages[i]) + " 0 R";
    Write("<< /Type /Page /Parent " + std::to_string(kPageTree) + " 0 R /MediaBox [0 0 " + Number(mPageWidth) + " "
          + Number(mPageHeight) + "] /Resources << /Font << /F1 " + std::to_string(kFont) + " 0 R >> /XObject <<"
          + images + " >> >> /Contents " + std::to_string(content) + " 0 R >>\nendobj\n");
    mPages.push_back(page);
    mContent.clear();
    return !mFailed;
}

bool cPdfWriter::Close()
{
    if (!mFile)
        return false;
    // The result can be ignored because mFailed remembers a failure.
    if (mInPage)
        EndPage();
    StartObject(kPageTree);
    std::string kids;
    for (int page : mPages)
        kids += std::to_string(page) + " 0 R ";
    Write("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(mPages.size()) + " >>\nendobj\n");
    StartObject(kCatalog);
    Write("<< /Type /Catalog /Pages " + std::to_string(kPageTree) + " 0 R >>\nendobj\n");
    long long xref = mOffset;
    Write("xref\n0 " + std::to_string(mOffsets.size() + 1) + "\n0000000000 65535 f \n");
    for (long long offset : mOffsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", offset < 0 ? 0 : offset);
        // A table entry must be exactly 20 bytes: 10 digits, space, 5 digits, space, n, space,
        // newline.
        Write(line, 20);
    }
    Write("trailer\n<< /Size " + std::to_string(mOffsets.size() + 1) + " /Root " + std::to_string(kCatalog)
          + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    // Buffered data may leave the program only now, so a full disk can show up this late.
    if (std::fflush(mFile) != 0)
        mFailed = true;
    if (std::fclose(mFile) != 0)
        mFailed = true;
    // Keeps the destructor from closing the file a second time.
    mFile = nullptr;
    return !mFailed;
}
