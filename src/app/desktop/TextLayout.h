#pragma once
#include "app/desktop/RichText.h"

#include <string_view>
#include <vector>

namespace App::Desktop {

// Widths of plain text runs in the painter's fonts (tests measure with a fake).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float Width(std::string_view text, bool bold, float fontSize) const = 0;
};

// Places the spans of one label at a font size: each span's x within its line, each line's
// width. Icons are squares of the text height with a little room after them. Reused from
// frame to frame, so a warm layout allocates nothing.
class TextLayout {
public:
    static constexpr float IconAdvance = 1.1f;  // of the font size
    static constexpr float IconSize = 0.9f;     // the icon's square, of the font size
    static constexpr float LineHeight = 1.0f;   // of the font size

    struct Placed {
        size_t Span = 0;  // index into the spans laid out
        int Line = 0;
        float X = 0;
        float Width = 0;
    };

    void Build(const std::vector<TextSpan>& spans, const TextMeasurer& measure, float fontSize);

    const std::vector<Placed>& Pieces() const { return _pieces; }
    const std::vector<float>& LineWidths() const { return _lineWidths; }
    int LineCount() const { return int(_lineWidths.size()); }
    float FontSize() const { return _fontSize; }
    float Width() const { return _width; }
    float Height() const { return float(LineCount()) * LineHeight * _fontSize; }

    // The font size that fits a label measured at `measuredSize` into `box` (width, height), no
    // larger than `preferred`; a box side of 0 or less does not limit.
    float FitSize(float preferred, float measuredSize, float boxWidth, float boxHeight) const;

private:
    std::vector<Placed> _pieces;
    std::vector<float> _lineWidths;
    float _fontSize = 0;
    float _width = 0;
};

}  // namespace App::Desktop
