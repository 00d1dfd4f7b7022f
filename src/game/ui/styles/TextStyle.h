#pragma once
#include "engine/scene/DataAsset.h"

#include <string>

namespace UI::Styles {

// One look for a kind of label (window titles, body text), so that the same kind reads the
// same size everywhere. Font and material name what the front end draws with: an empty font
// is the interface's typeface, the material "outline" rims the letters.
class TextStyle : public Engine::DataAsset {
public:
    bool Bold = false;
    int FontSize = 0;  // canvas units; also the most the label grows to
    std::string Font;
    std::string Material;  // may be empty
};

}  // namespace UI::Styles
