/*
 * Builds the interface's icon atlas from a JSON index and holds that index to the PNG lying beside
 * it. Loading from the content folder only reads the index, then hands it to a second step that
 * also accepts an index already in memory. That step registers the atlas under a fixed name, and
 * icon ids in other content are later looked up through that name. The atlas therefore has to be
 * registered before those ids are read, or a misspelt one passes unnoticed.
 */
#include "game/content/IconsContent.h"

#include "engine/scene/DataAsset.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/ui/styles/InterfaceIcons.h"

#include <fmt/format.h>

#include <array>
#include <fstream>

namespace Content {

bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each of width and height. A shorter file fails the read.
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) return false;
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (size_t i = 0; i < 8; ++i)
        if (head[i] != Signature[i]) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    auto big = [&](size_t at) {
        // PNG numbers are big-endian: bytes 00 00 04 00 give 1024. Widening before the shift keeps
        // a high byte of 0x80 or more out of an int's sign bit.
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) | head[at + 3];
    };
    uint32_t w = big(16), h = big(20);
    // The upper bound also guarantees that both casts to int fit. The outputs are written only
    // after this, so a false return leaves the caller's values untouched.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = int(w);
    height = int(h);
    return true;
}

Engine::UI::SpriteAtlas& LoadIcons(const std::filesystem::path& contentDir, Engine::AssetRegistry& assets) {
    // Read as any content file (a missing or oversized one is refused, naming it), then named
    // by its place in the folder, as the other files name it.
    ContentFile file = ContentFile::FromText(IconAtlasFile, ContentFile::Load(contentDir / IconAtlasFile).Root().Raw().dump());
    return LoadIconIndex(file.Root(), (contentDir / IconAtlasFile).parent_path(), assets);
}

Engine::UI::SpriteAtlas& LoadIconIndex(const ContentNode& root, const std::filesystem::path& folder,
                                       Engine::AssetRegistry& assets) {
    root.AllowOnly({"image", "width", "height", "source", "icons"});
    // A plain file name beside the index: the content cannot point the game elsewhere.
    ContentNode imageNode = root.Field("image");
    std::string image = imageNode.String();
    if (image.empty() || image.find('/') != std::string::npos || image.find('\\') != std::string::npos || image == "." ||
        image == "..")
        imageNode.Fail(fmt::format("a file name beside {} (not \"{}\")", IconAtlasFile, image));
    ContentNode widthNode = root.Field("width"), heightNode = root.Field("height");
    int width = widthNode.Int(), height = heightNode.Int();
    if (width <= 0) widthNode.Fail("a width above 0");
    if (height <= 0) heightNode.Fail("a height above 0");

    std::filesystem::path imagePath = folder / image;
    int pngWidth = 0, pngHeight = 0;
    if (!ReadPngSize(imagePath, pngWidth, pngHeight))
        imageNode.Fail(fmt::format("a PNG picture at {} (run scripts/make-icon-atlas)", imagePath.string()));
    if (pngWidth != width || pngHeight != height)
        imageNode.Fail(fmt::format("a picture of {}x{} as the index says (the file is {}x{})", width, height, pngWidth,
                                   pngHeight));

    if (assets.Find(IconAtlasAssetName))
        root.Fail(fmt::format("to make \"{}\", but a data asset of that name exists", IconAtlasAssetName));
    auto& atlas = assets.Create<Engine::UI::SpriteAtlas>(IconAtlasAssetName);
    atlas.ImagePath = imagePath;
    atlas.Width = width;
    atlas.Height = height;
    ContentNode icons = root.Field("icons");
    if (!icons.Raw().is_object() || icons.Raw().empty()) icons.Fail("an object of icons by sprite id");
    for (const std::string& id : icons.Keys()) {
        ContentNode node = icons.Field(id);
        if (!IsSafeId(id)) node.Fail("a sprite id of letters, digits, '-' and '_'");
        node.AllowOnly({"x", "y", "w", "h", "icon", "author"});
        Engine::UI::SpriteAtlas::Region r{node.Int("x"), node.Int("y"), node.Int("w"), node.Int("h")};
        // Subtracting from the picture size avoids the overflow that X + W could give with huge
        // values. In a picture 1024 wide, a region 128 wide may start at 896 at the latest.
        if (r.X < 0 || r.Y < 0 || r.W <= 0 || r.H <= 0 || r.X > width - r.W || r.Y > height - r.H)
            node.Fail(fmt::format("a region inside the {}x{} picture", width, height));
        if (!atlas.Add(id, r)) node.Fail("a sprite id used once (ids ignore case)");
    }
    // Runs once every region is in, so an icon the code itself draws is missed at load and not
    // when a window opens.
    for (const char* id : UI::Styles::InterfaceIcons::All)
        if (!atlas.Find(id)) icons.Fail(fmt::format("the icon \"{}\", which the interface draws", id));
    return atlas;
}

std::string IconId(const ContentNode& node, const Engine::AssetRegistry& assets, bool allowEmpty) {
    // The raw value is tested for being a string before it is read as one; anything but a
    // permitted empty string goes through Id().
    std::string id = allowEmpty && node.Raw().is_string() && node.Raw().get<std::string>().empty() ? std::string() : node.Id();
    if (id.empty()) return id;
    if (const auto* atlas = assets.Find<Engine::UI::SpriteAtlas>(IconAtlasAssetName); atlas && !atlas->Find(id))
        node.Fail(fmt::format("an icon of {} (it has no \"{}\")", IconAtlasFile, id));
    return id;
}

}  // namespace Content
