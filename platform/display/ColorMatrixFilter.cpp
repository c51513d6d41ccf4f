/*
 * Completes a colour matrix to 20 values on construction and copies it into the render module's
 * form.
 */
#include "display/ColorMatrixFilter.h"

namespace rt {

namespace {
const double kIdentity[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

ColorMatrixFilter::ColorMatrixFilter() : matrix(kIdentity, kIdentity + 20) {}

ColorMatrixFilter::ColorMatrixFilter(std::vector<double> m) : matrix(std::move(m)) {
    for (size_t i = matrix.size(); i < 20; ++i) matrix.push_back(kIdentity[i]);
    matrix.resize(20);
}

render::Filter ColorMatrixFilter::toRender() const {
    render::ColorMatrixFilter f;
    // The matrix is a public vector and may have been shortened since construction, so gaps are
    // filled again.
    for (size_t i = 0; i < 20; ++i) f.matrix[i] = i < matrix.size() ? matrix[i] : kIdentity[i];
    return f;
}

} // namespace rt
