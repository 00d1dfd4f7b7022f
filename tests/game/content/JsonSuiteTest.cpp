// Every loader of outside data answers each file of the public JSON corpus with a result
// or a clear error: no crash, no hang, no stack overflow on deep nesting.
#include "engine/scene/DataAsset.h"
#include "game/content/ContentReader.h"
#include "game/content/MapContent.h"
#include "game/content/VariablesContent.h"
#include "game/services/levelprogress/LevelProgressService.h"
#include "game/ui/utils/GenericStorage.h"
#include "game/variables/VariablePersistor.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> out;
    std::filesystem::path dir = std::filesystem::path(TIMBERCREW_TESTDATA_DIR) / "JSONTestSuite";
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

template <typename F>
void Survives(const std::string& text, F&& load) {
    try {
        load(text);
    } catch (const std::exception&) {
        // A clear error is a fine answer.
    }
}
}  // namespace

TEST(JsonCorpus, EveryLoaderAnswersEveryFile) {
    auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "JSONTestSuite not found beside the repository";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::string text = Testing::ReadFile(path);

        Survives(text, [](const std::string& t) {
            UI::Utils::GenericStorage storage;
            Korvel::Variables::Persistance::VariablePersistor p("x.save", {&storage}, nullptr);
            p.SetStringValue(t);
            storage.SetStringValue(t);
        });
        Survives(text, [](const std::string& t) {
            Services::LevelProgress::LevelProgressService progress;
            progress.SetStringValue(t);
        });
        Survives(text, [](const std::string& t) {
            Engine::AssetRegistry assets;
            auto file = Content::ContentFile::FromText("map.json", t);
            Content::LoadMap(file.Root(), assets);
        });
        Survives(text, [](const std::string& t) {
            Engine::AssetRegistry assets;
            auto file = Content::ContentFile::FromText("variables.json", t);
            Content::LoadVariables(file.Root(), assets);
        });
    }
}
