// A square matrix of weights, row after row (row r, column c at r * size + c).
#pragma once

#include "core/array.h"

namespace nFilterStack {

class cConvolveMatrix {
public:
    explicit cConvolveMatrix(int size = 0) : mSize(size < 0 ? 0 : size) { mValues.Append(0.0, mSize * mSize); }
    cConvolveMatrix(cConvolveMatrix const& other) : mSize(other.mSize), mValues(other.mValues) {}
    cConvolveMatrix& operator=(cConvolveMatrix const& other) = default;
    virtual ~cConvolveMatrix() = default;

    int Size() const { return mSize; }
    cArray<double>& Values() { return mValues; }
    cArray<double> const& Values() const { return mValues; }

private:
    int mSize;
    cArray<double> mValues;
};

} // namespace nFilterStack
