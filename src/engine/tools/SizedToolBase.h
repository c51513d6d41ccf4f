#pragma once
// A tool with a size (and its half, fourth, eighth and sixteenth), a colour and an alpha, plus
// the tool-side command and point buffers.
#include <cstdint>
#include <vector>

#include "engine/tools/DrawToolBase.h"

namespace engine::tools {

class SizedToolBase : public DrawToolBase {
public:
    explicit SizedToolBase(double size = 4, std::uint32_t color = 0, double alpha = 1,
                           std::optional<std::string> cacheType = std::nullopt,
                           std::optional<std::string> renderMode = std::nullopt);
    ~SizedToolBase() override;

    double size() const { return _size; }
    // Greater than 0 sets the size and its fractions; 0 or less keeps the old ones.
    void setSize(double value);
    double halfSize() const { return _halfSize; }
    double fourthSize() const { return _fourthSize; }
    double eighthSize() const { return _eighthSize; }
    double sixteenthSize() const { return _sixteenthSize; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t value) { _color = value; }
    double alpha() const { return _alpha; }
    // Clamped to 0..1.
    void setAlpha(double value);
    int numberInteractions() const { return _numberInteractions; }

    // Empties and drops both buffers, then the base's release.
    void release() override;

    std::vector<int> commands;
    std::vector<double> drawingData;

protected:
    double _size = 0, _halfSize = 0, _fourthSize = 0, _eighthSize = 0, _sixteenthSize = 0;
    std::uint32_t _color = 0;
    double _alpha = 1;
    int _numberInteractions = 0;
};

} // namespace engine::tools
