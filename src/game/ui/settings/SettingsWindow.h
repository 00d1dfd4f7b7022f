/*
 * Declares the settings window and the set of parts it works on. The setup pairs each adjustable
 * row's button, colour and label with the saved variable behind it. Init reads that setup and
 * makes the subscriptions through the private Follow methods, which skip what is null, so a layout
 * may leave out rows. The parts and variables are held as plain pointers that this class does not
 * delete; the save transfer is shared.
 */
#pragma once
#include <memory>
#include <string>
#include "game/ui/windows/Window.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Korvel::Variables {
class BoolVariable;
class IntVariable;
}  // namespace Korvel::Variables
namespace Services::SaveExport {
class SaveTransfer;
}
namespace UI::Review {
class ReviewHelper;
}
namespace UI::Styles {
class ColoredButton;
class ColoredButtonStyle;
}  // namespace UI::Styles

namespace UI::Windows::Settings {

// The music and effects switches, "Continue by itself", the number notation, the version, the rating page and the credits.
class SettingsWindow : public Window {
public:
    // The editor-set parts; any may be null.
    struct Setup {
        // The switch rows and the notation and scale rows have three parts each: the button that
        // takes the click, the colour that shows the state and the label.
        Engine::UI::Button* MusicButton = nullptr;
        Styles::ColoredButton* MusicButtonColor = nullptr;
        Engine::UI::Text* MusicButtonText = nullptr;
        Engine::UI::Button* SfxButton = nullptr;
        Styles::ColoredButton* SfxButtonColor = nullptr;
        Engine::UI::Text* SfxButtonText = nullptr;
        Engine::UI::Button* ContinueByItselfButton = nullptr;
        Styles::ColoredButton* ContinueByItselfButtonColor = nullptr;
        Engine::UI::Text* ContinueByItselfButtonText = nullptr;
        Engine::UI::Button* NumberNotationButton = nullptr;
        Styles::ColoredButton* NumberNotationButtonColor = nullptr;
        Engine::UI::Text* NumberNotationButtonText = nullptr;
        Engine::UI::Button* InterfaceScaleButton = nullptr;
        Styles::ColoredButton* InterfaceScaleButtonColor = nullptr;
        Engine::UI::Text* InterfaceScaleButtonText = nullptr;
        Engine::UI::Button* StatisticsButton = nullptr;
        Engine::UI::Button* ExportSaveButton = nullptr;
        Engine::UI::Button* ImportSaveButton = nullptr;
        // Written once per Init, not followed.
        Engine::UI::Text* VersionText = nullptr;
        Engine::UI::Button* ReviewButton = nullptr;
        Engine::UI::Button* CreditsButton = nullptr;
        // Off in a switch row; the notation and scale rows do not use it.
        const Styles::ColoredButtonStyle* RedStyle = nullptr;
        // On in a switch row, and the fixed style of the notation and scale buttons.
        const Styles::ColoredButtonStyle* GreenStyle = nullptr;
        // The variables hold the state; the window keeps no copy. A null one leaves its row
        // without label updates or a click handler.
        Korvel::Variables::BoolVariable* MusicBool = nullptr;
        Korvel::Variables::BoolVariable* SfxBool = nullptr;
        Korvel::Variables::BoolVariable* ContinueByItselfBool = nullptr;
        // Holds a notation as a number, read through PriceFormatter::NotationFromInt.
        Korvel::Variables::IntVariable* NumberNotationInt = nullptr;
        // A percentage; InterfaceScaleSystem replaces 0 with a step picked from the dpi when it
        // starts.
        Korvel::Variables::IntVariable* InterfaceScaleInt = nullptr;
        // The export and import of the whole game; null: the buttons do nothing.
        std::shared_ptr<Services::SaveExport::SaveTransfer> Transfer;
        UI::Review::ReviewHelper* ReviewHelper = nullptr;
    };

    // The labels of the notation row, by PriceFormatter::Notation.
    static constexpr const char* NotationLabels[] = {"Letters", "Scientific", "Engineering"};

    // Used for the export result and for a failed import check.
    static constexpr float ToastSeconds = 5;

    SettingsWindow(Parts parts, Setup setup) : Window(std::move(parts)), _s(setup) {}

    // May be called again: it clears the earlier subscriptions before making new ones.
    void Init();

private:
    // Takes the parts of one row, so that the three on/off rows share the same code.
    void FollowSwitch(Korvel::Variables::BoolVariable* variable, Engine::UI::Button* button, Styles::ColoredButton* color,
                      Engine::UI::Text* text);
    void FollowNotation();
    void FollowScale();
    void FollowSaveButtons();
    void Toast(const std::string& text);

    Setup _s;
};

}  // namespace UI::Windows::Settings
