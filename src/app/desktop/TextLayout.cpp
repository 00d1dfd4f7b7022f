/*
 * Places spans left to right on numbered lines and finds the font size at which they fit a box.
 * Build must run before FitSize, which scales the width and line count Build left; measuredSize
 * must be the size Build was given.
 */
#include "app/desktop/TextLayout.h"

#include <algorithm>

namespace App::Desktop {

void TextLayout::Build(const std::vector<TextSpan>& spans, const TextMeasurer& measure, float fontSize) {
    _pieces.clear();
    _lineWidths.clear();
    _fontSize = fontSize;
    _width = 0;
    int line = 0;
    float x = 0;
    auto endLine = [&] {
        _lineWidths.push_back(x);
        _width = std::max(_width, x);
        ++line;
        x = 0;
    };
    for (size_t i = 0; i < spans.size(); ++i) {
        const TextSpan& s = spans[i];
        if (s.Type == TextSpan::Kind::LineBreak) {
            endLine();
            continue;
        }
        float w = s.Type == TextSpan::Kind::Icon ? IconAdvance * fontSize : measure.Width(s.Text, s.Bold, fontSize);
        _pieces.push_back(Placed{i, line, x, w});
        x += w;
    }
    // Closes the last line, so no spans at all still give one line of width 0, and a trailing
    // break adds an empty line.
    endLine();
}

float TextLayout::FitSize(float preferred, float measuredSize, float boxWidth, float boxHeight) const {
    float size = preferred;
    // A width of 200 measured at size 20 fits a box of 100 at size 10.
    if (measuredSize <= 0) return size;
    // Widths grow with the font size, so one measurement scales to any size.
    if (boxWidth > 0 && _width > 0) size = std::min(size, measuredSize * boxWidth / _width);
    if (boxHeight > 0 && LineCount() > 0) size = std::min(size, boxHeight / (float(LineCount()) * LineHeight));
    return std::max(size, 0.0f);
}

}  // namespace App::Desktop
