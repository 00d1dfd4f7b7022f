/*
 * Sets up what the shell's tests share: game assets with known values, a review backend that
 * answers by itself, and helpers to reach widgets by path. The assets are made while the fixture
 * is constructed, so a test can still change them before it calls MakeShellManager, which enables
 * the assets and builds the window templates. Refs then supplies what BuildShell needs for the
 * shell itself.
 */
#pragma once
#include "engine/audio/AudioMixer.h"
#include "game/content/GameContent.h"
#include "engine/platform/StoreReview.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/UnlockStrings.h"
#include "game/gameplay/model/CompanyModel.h"
#include "game/services/PriceFormatter.h"
#include "game/ui/ShellPrefabs.h"
#include "game/variables/IntVariable.h"
#include "game/ui/review/ReviewHelper.h"
#include "game/ui/styles/ColoredButtonStyle.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/ui/windows/WindowsFixture.h"

#include "support/ObjectPath.h"

#include <string>

namespace Testing {

// The interface scene of WindowsFixture with the company, the switches and the shell's
// window templates. Native review prompts are counted instead of shown.
struct ShellFixture : WindowsFixture {
    // These references are bound to objects made in the base fixture's registry, which is
    // constructed before them.
    Gameplay::Model::CompanyModel& company = assets.Create<Gameplay::Model::CompanyModel>("CompanyModel");
    Data::UnlockStrings& unlocks = assets.Create<Data::UnlockStrings>("UnlockStrings");
    UI::Utils::GenericStorage& storage = assets.Create<UI::Utils::GenericStorage>("GenericStorage");
    UI::Review::ReviewHelper& review = assets.Create<UI::Review::ReviewHelper>("ReviewHelper");
    Korvel::Variables::BoolVariable& musicOn = assets.Create<Korvel::Variables::BoolVariable>("MusicOn");
    Korvel::Variables::BoolVariable& sfxOn = assets.Create<Korvel::Variables::BoolVariable>("SfxOn");
    Korvel::Variables::BoolVariable& continueByItself = assets.Create<Korvel::Variables::BoolVariable>("ContinueByItself");
    Korvel::Variables::IntVariable& numberNotation = assets.Create<Korvel::Variables::IntVariable>("NumberNotation");
    Korvel::Variables::BoolVariable& terms = assets.Create<Korvel::Variables::BoolVariable>("TermsAndPrivacyAccepted");
    Engine::AudioMixer& mixer = assets.Create<Engine::AudioMixer>("GameMixer");
    UI::Styles::ColoredButtonStyle& green = assets.Create<UI::Styles::ColoredButtonStyle>("ButtonStyleGreen");
    UI::Styles::ColoredButtonStyle& red = assets.Create<UI::Styles::ColoredButtonStyle>("ButtonStyleRed");
    Audio::Sound& levelUpSound = assets.Create<Audio::Sound>("SoundLevelUp");
    int reviewPrompts = 0;

    ShellFixture() {
        company.SetXpNeededPerLevelList({100, 200, 300});
        company.SetRewardLists({10, 20, 30}, {1, 2, 0}, {5, 6, 7});
        // The doubled backslash puts a backslash and the letter n into the text, not a line break,
        // so whatever shows it has to turn the pair into one.
        unlocks.Set({{2, "Crew unlocked!\\nHire more."}});
        review.Configure(&rated, "https://store.example/app");
        musicOn.DefaultValue = true;
        sfxOn.DefaultValue = true;
        mixer.AddGroup("Music", "musicVolume");
        mixer.AddGroup("Effects", "sfxVolume");
        green.Tint = Engine::Color{0, 1, 0, 1};
        red.Tint = Engine::Color{1, 0, 0, 1};
        // The request is counted, marked as failed and completed within the same call, so no test
        // has to wait for an answer. A caller sees the case in which no native prompt appeared.
        rt.Service<Engine::StoreReview::Backend>() =
            Engine::StoreReview::Backend({[this](std::shared_ptr<Engine::StoreReviewRequest> op) {
                                              ++reviewPrompts;
                                              op->Error = Engine::StoreReviewError::Failed;
                                              op->Complete(false);
                                          },
                                          {}});
    }
    ~ShellFixture() override {
        // Without this, a test that switches to Engineering would change the amounts expected by
        // the tests that run after it.
        Services::PriceFormatter::SetNotation(Services::PriceFormatter::Notation::Letters);  // one switch per process
    }

    UI::ShellReferences Refs() {
        UI::ShellReferences r = UI::ShellReferences::From(Content::GameContent::FromAssets(rt.Assets()));
        r.Credits = "Made by us";
        return r;
    }
    // The window manager over the game's templates, the shell's among them.
    void MakeShellManager() {
        // Default values a test wants to differ have to be set before this point, and the
        // templates are made from the assets only afterwards.
        assets.EnableAll();
        Content::GameContent content = Content::GameContent::FromAssets(assets);
        content.Credits = "Made by us";
        MakeManager(&UI::Windows::CreateWindowsList(assets, content));
    }

    // A descendant of `root` by a "/"-joined path of names.
    static Engine::GameObject* Find(Engine::GameObject& root, const std::string& path) {
        return Testing::FindByPath(&root, path);
    }
    // The path must lead to an object that carries a Button, as the result is a reference; Text
    // and Shown also take paths that lead nowhere.
    static Engine::UI::Button& Button(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* obj = Find(root, path);
        EXPECT_NE(obj, nullptr) << path;
        return *obj->GetComponent<Engine::UI::Button>();
    }
    // A missing object or text component gives a marker instead of an empty string, so a
    // comparison fails with a value that names the cause.
    static std::string Text(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* obj = Find(root, path);
        auto* text = obj ? obj->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->Value : "<missing>";
    }
    // Looks at the whole chain of parents: an object that is active itself but sits under a hidden
    // one counts as not shown, as does a missing one.
    static bool Shown(Engine::GameObject& root, const std::string& path) {
        Engine::GameObject* obj = Find(root, path);
        return obj && obj->IsActiveInHierarchy();
    }
};

}  // namespace Testing
