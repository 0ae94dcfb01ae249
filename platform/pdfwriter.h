// A minimal PDF writer: pages of a given size whose content is PDF drawing
// operators, with RGB images (Flate-compressed) and the standard Helvetica font
// (resource /F1, WinAnsi encoding). Objects are written to the file as they are
// made, so only one page's operators are held in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class cPdfWriter {
public:
    cPdfWriter() = default;
    cPdfWriter(cPdfWriter const&) = delete;
    cPdfWriter& operator=(cPdfWriter const&) = delete;
    ~cPdfWriter();

    // Starts a document on a file opened for writing; the writer closes it.
    bool Open(std::FILE* file);
    // A page of width × height points.
    bool BeginPage(double width, double height);
    // Appends drawing operators to the page.
    void Content(std::string const& operators);
    // An image of w × h pixels, 3 bytes (red, green, blue) a pixel, given row
    // by row by row(y, out); answers its resource name ("Im1", ...), empty on failure.
    template <class RowFunction>
    std::string AddImage(int w, int h, RowFunction row);
    bool EndPage();
    // Writes the page tree, the catalogue and the cross-reference table and
    // closes the file. False when any write failed.
    bool Close();

    bool Failed() const { return mFailed; }
    bool InPage() const { return mInPage; }
    int PageCount() const { return int(mPages.size()); }

    // A number in the C locale with at most 4 decimals.
    static std::string Number(double value);
    // A PDF string literal (with its parentheses) of 8-bit text.
    static std::string Literal(std::string const& bytes);

private:
    int NewObject();
    void StartObject(int number);
    void Write(void const* data, std::size_t n);
    void Write(std::string const& text) { Write(text.data(), text.size()); }
    // Image stream in pieces: header, compressed rows, end.
    bool BeginImage(int w, int h, int& number);
    bool ImageRow(std::uint8_t const* rgb, std::size_t n, bool last);
    void EndImage(int number);

    std::FILE* mFile = nullptr;
    bool mFailed = false;
    long long mOffset = 0;
    std::vector<long long> mOffsets;  // by object number - 1; -1 until written
    std::vector<int> mPages;          // page object numbers
    bool mInPage = false;
    double mPageWidth = 0.0;
    double mPageHeight = 0.0;
    std::string mContent;
    std::vector<int> mPageImages;     // object numbers of the page's images
    std::vector<std::string> mPageImageNames;
    int mImageCount = 0;
    void* mDeflate = nullptr;         // z_stream of the image being written
    long long mStreamStart = 0;
    std::vector<std::uint8_t> mOut;
};

template <class RowFunction>
std::string cPdfWriter::AddImage(int w, int h, RowFunction row)
{
    int number = 0;
    if (!BeginImage(w, h, number))
        return std::string();
    std::vector<std::uint8_t> rgb(std::size_t(w) * 3);
    bool ok = true;
    for (int y = 0; ok && y < h; ++y) {
        row(y, rgb.data());
        ok = ImageRow(rgb.data(), rgb.size(), y == h - 1);
    }
    EndImage(number);
    if (!ok)
        return std::string();
    std::string name = "Im" + std::to_string(++mImageCount);
    mPageImages.push_back(number);
    mPageImageNames.push_back(name);
    return name;
}
