// libFuzzer: the preferences file as the store loads it, and every kind of read.
#include "FuzzGame.h"

#include "engine/core/Log.h"
#include "engine/storage/FileStore.h"
#include "engine/storage/PreferenceStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
// One private folder per fuzzing process, removed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        Engine::Log::SetEnabled(false);
        char tmpl[] = "/tmp/fuzz-preferences-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the template has to be a writable array.
        path = ::mkdtemp(tmpl);
    }
    ~Folder() {
        // Errors go to ec, because an exception leaving a destructor would end the process.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The loader runs in a process whose game booted and played a few seconds.
    (void)Fuzz::BootedGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder folder;
    // Whatever an earlier input left behind is cleared, so a result depends on the current bytes
    // alone.
    for (auto& e : std::filesystem::directory_iterator(folder.path)) std::filesystem::remove(e.path());
    {
        // The inner block closes the stream, which flushes the bytes before Load reads them.
        std::ofstream out(folder.path / "preferences", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    Engine::FileStore files(folder.path);
    Engine::PreferenceStore prefs(files, "preferences");
    prefs.Load();
    for (const char* key : {"MusicOn", "SfxOn", "a", ""}) {
        (void)prefs.HasKey(key);
        (void)prefs.GetString(key);
        (void)prefs.GetInt(key);
        (void)prefs.GetFloat(key);
    }
    return 0;
}
