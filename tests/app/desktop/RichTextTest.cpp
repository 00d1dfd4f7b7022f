/*
 * Checks how tagged text becomes placed pieces. RichText::Parse turns the source into a flat list
 * of spans with colour, weight and link already resolved, SpriteShapes::Find decides what an icon
 * name stands for, and TextLayout sets the spans in lines and finds a font size that fits a box.
 * Many parse tests squeeze the spans into one string with Describe, while the layout tests measure
 * with FixedMeasurer so that widths are plain arithmetic. The icon atlas is static state shared by
 * all tests, so a test that sets it must clear it again.
 */
#include "app/desktop/RichText.h"
#include "app/desktop/TextLayout.h"
#include "engine/reactive/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>

using namespace App::Desktop;

namespace {

const Engine::Color White{1, 1, 1, 1};

// Spans in a compact form: "RRGGBB:text", "RRGGBB*:text" when bold, "@name" (plus "~" for an
// unknown shape and "_off" kept in the name) for icons, "/" for a line break.
std::string Describe(std::string_view source, const Engine::Color& base = White) {
    std::vector<TextSpan> spans;
    RichText::Parse(source, base, spans);
    std::string out;
    for (const TextSpan& s : spans) {
        if (!out.empty()) out += '|';
        switch (s.Type) {
            case TextSpan::Kind::LineBreak: out += '/'; break;
            case TextSpan::Kind::Icon:
                out += '@';
                out += s.Text;
                if (s.Icon.Shape == SpriteShape::Unknown) out += '~';
                break;
            case TextSpan::Kind::Text:
                // Six digits leave the alpha out, so a wrong alpha goes unseen here and has to be
                // checked on the spans themselves.
                out += s.Color.ToHex6();
                if (s.Bold) out += '*';
                out += ':';
                out += s.Text;
                break;
        }
    }
    return out;
}

TEST(RichTextParse, TagsNestAndClose) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // A closing tag returns to the style before its opener: after the inner colour closes, r is
    // red again. Bold is counted, so in the doubled case y stays bold until the second closer. A
    // tag ends the current span even when the style stays the same, which is why x and y are
    // separate. A final newline adds a break but no empty text after it.
    const Case cases[] = {
        {"plain", "FFFFFF:plain"},
        {"", ""},
        {"a<color=#FF0000>b</color>c", "FFFFFF:a|FF0000:b|FFFFFF:c"},
        {"<color=#FF0000>r<color=#00FF00>g</color>r</color>w", "FF0000:r|00FF00:g|FF0000:r|FFFFFF:w"},
        {"<b>x<color=#0000FF>y</color></b>z", "FFFFFF*:x|0000FF*:y|FFFFFF:z"},
        {"<b><b>x</b>y</b>z", "FFFFFF*:x|FFFFFF*:y|FFFFFF:z"},
        // Unclosed tags run to the end (the vault texts leave their colour open).
        {"Vault: <color=#F8E288>12 / 40", "FFFFFF:Vault: |F8E288:12 / 40"},
        {"<B>x</B><COLOR=#ff0000>y</Color>", "FFFFFF*:x|FF0000:y"},
        {"<color=\"#00FF00\">q</color>", "00FF00:q"},
        {"a\nb\n", "FFFFFF:a|/|FFFFFF:b|/"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.In), c.Out) << c.In;
}

TEST(RichTextParse, MalformedTagsShowAsText) {
    const char* cases[] = {
        "a < b and c > d",
        "<color=#GG0000>x",      // not a colour
        "<color=FF0000>x",       // no '#'
        "<color=#FF00>x",        // wrong length
        "</color>x</b>",         // closing what is not open
        "<unknown>x",            //
        "<b",                    // never closed
        "<sprite name=>",        // no name
        "<sprite name=a b>",     // not an id
        "<color=#FF0000\n>",     // a tag does not span lines: shown as two lines
    };
    // Joining the spans, with breaks turned back into newlines, has to give the source again to
    // the last character. That proves that nothing was swallowed, however the text was split.
    for (const char* c : cases) {
        std::vector<TextSpan> spans;
        RichText::Parse(c, White, spans);
        std::string shown;
        for (const TextSpan& s : spans) {
            ASSERT_NE(s.Type, TextSpan::Kind::Icon) << c;
            EXPECT_EQ(s.Color, White) << c;
            EXPECT_FALSE(s.Bold) << c;
            shown += s.Type == TextSpan::Kind::LineBreak ? std::string_view("\n") : s.Text;
        }
        EXPECT_EQ(shown, c);
    }
    // A stray '<' before a real tag stays text and the tag still applies.
    EXPECT_EQ(Describe("<<b>x"), "FFFFFF:<|FFFFFF*:x");
    // An unknown tag does not even split the run: everything up to the real tag is one span.
    EXPECT_EQ(Describe("1 <unknown> 2<b>3"), "FFFFFF:1 <unknown> 2|FFFFFF*:3");
}

TEST(RichTextParse, IconTokensTakeTheCurrentStyle) {
    EXPECT_EQ(Describe("+5<sprite name=coin>"), "FFFFFF:+5|@coin");
    EXPECT_EQ(Describe("<sprite name=gem_off> 3"), "@gem_off|FFFFFF: 3");
    // An icon without a known shape still becomes an icon span and keeps its name; it does not
    // fall back to text.
    EXPECT_EQ(Describe("<sprite name=\"coin\"><sprite name=wood>"), "@coin|@wood~");

    std::vector<TextSpan> spans;
    RichText::Parse("<color=#71BB4F><b><sprite name=gem_off>", White, spans);
    // Opening tags make no spans of their own, so only the icon remains and carries the colour and
    // weight open at that point.
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].Icon, (SpriteLook{SpriteShape::Gem, true}));
    EXPECT_EQ(spans[0].Color.ToHex6(), "71BB4F");
    EXPECT_TRUE(spans[0].Bold);
}

TEST(RichTextParse, LinksMarkTheirSpansAndTakeTheLinkColour) {
    std::vector<TextSpan> spans;
    RichText::Parse("Read <link=\"terms\">the terms</link> and <link=privacy><color=#FF0000>this</color></link>.", White, spans);
    // The five are "Read ", "the terms", " and ", "this" and the full stop. The tags themselves
    // leave no span.
    ASSERT_EQ(spans.size(), 5u);
    EXPECT_EQ(spans[0].Link, "");
    EXPECT_EQ(spans[1].Text, "the terms");
    EXPECT_EQ(spans[1].Link, "terms");
    EXPECT_EQ(spans[1].Color.ToHex6(), RichText::LinkColor.ToHex6());
    EXPECT_EQ(spans[3].Link, "privacy");
    EXPECT_EQ(spans[3].Color.ToHex6(), "FF0000");  // a colour inside the link wins
    EXPECT_EQ(spans[4].Link, "");
    // A closing tag with no link open, or an id that is not one, shows as text.
    EXPECT_EQ(Describe("a</link>"), "FFFFFF:a</link>");
    EXPECT_EQ(Describe("<link=\"a b\">x"), "FFFFFF:<link=\"a b\">x");
}

TEST(RichTextParse, ColourAlphaAndBaseColour) {
    const Engine::Color base{0.5f, 0.5f, 0.5f, 0.25f};
    std::vector<TextSpan> spans;
    RichText::Parse("a<color=#FF000080>b</color>", base, spans);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].Color, base);  // untagged text keeps the label's own alpha
    EXPECT_EQ(spans[1].Color.ToHex8(), "FF000080");

    EXPECT_EQ(RichText::ParseColor("#ffa500ff")->ToHex8(), "FFA500FF");
    // Quotes are accepted as a pair, and six digits mean full opacity, so FF is added as the
    // alpha.
    EXPECT_EQ(RichText::ParseColor("\"#4169E1\"")->ToHex8(), "4169E1FF");
    // What follows the '#' must be exactly six or eight hex digits: five, seven, a stray letter, a
    // lone opening quote or a trailing space all fail.
    for (const char* bad : {"", "#", "4169E1", "#4169E", "#4169E1F", "#4169EZ", "\"#4169E1", "#4169E1 "})
        EXPECT_FALSE(RichText::ParseColor(bad).has_value()) << bad;
}

TEST(RichTextParse, NestingPastTheCapStillPairsUp) {
    std::string source;
    const int depth = RichText::MaxColorDepth + 4;
    // Only the last tag under the cap is green. With a cap of 8, say, there would be 12 tags with
    // green at index 7, and the four red ones beyond it must not change the colour. Their closers
    // still have to be counted: "out" is white only if all 12 pair up, and a closer too many would
    // show as text.
    for (int i = 0; i < depth; ++i) source += i == RichText::MaxColorDepth - 1 ? "<color=#00FF00>" : "<color=#FF0000>";
    source += "deep";
    for (int i = 0; i < depth; ++i) source += "</color>";
    source += "out";
    // The deepest colour kept is the last one under the cap; every closer matches.
    EXPECT_EQ(Describe(source), "00FF00:deep|FFFFFF:out");
}

TEST(RichTextParse, WarmBufferParsesWithoutAllocating) {
    std::vector<TextSpan> spans;
    const std::string text = "Refresh <color=#F8E288>0</color><sprite name=gem>\n<b>now</b>";
    RichText::Parse(text, White, spans);
    Engine::Testing::AllocationGuard guard;
    // The first call grew the vector, and this one has to make do with that capacity.
    RichText::Parse(text, White, spans);
    EXPECT_EQ(guard.Count(), 0u);
    // "Refresh ", "0", the icon, the break and "now". Five and not ten also shows that Parse
    // empties the vector before filling it.
    EXPECT_EQ(spans.size(), 5u);
}

TEST(SpriteShapesFind, NamesOffFormsAndUnknowns) {
    EXPECT_EQ(SpriteShapes::Find(""), (SpriteLook{SpriteShape::None, false}));
    EXPECT_EQ(SpriteShapes::Find("coin"), (SpriteLook{SpriteShape::Coin, false}));
    EXPECT_EQ(SpriteShapes::Find("Gem_OFF"), (SpriteLook{SpriteShape::Gem, true}));
    EXPECT_EQ(SpriteShapes::Find("arrow"), (SpriteLook{SpriteShape::Arrow, false}));
    // With nothing before it the suffix is just an unknown name, so the off flag stays clear. An
    // unknown name with the suffix still sets it. An empty name is None, not Unknown.
    EXPECT_EQ(SpriteShapes::Find("_off"), (SpriteLook{SpriteShape::Unknown, false}));
    EXPECT_EQ(SpriteShapes::Find("panel_off"), (SpriteLook{SpriteShape::Unknown, true}));
}

TEST(SpriteShapesFind, AtlasIconsComeFirstAndLendTheirGreyedFormToOffIdsTheyLack) {
    Engine::UI::SpriteAtlas atlas;
    atlas.Width = atlas.Height = 64;
    atlas.Add("coin", {0, 0, 32, 32});
    atlas.Add("coin_off", {32, 0, 32, 32});
    atlas.Add("icon_axe", {0, 32, 32, 32});
    SpriteShapes::SetAtlas(&atlas, 7);
    EXPECT_EQ(SpriteShapes::Find("Coin"), (SpriteLook{SpriteShape::Atlas, false, atlas.Find("coin")}));
    // The atlas has its own picture for this off form, so the greyed flag stays clear. The axe has
    // none, so its normal picture is used with the flag set.
    EXPECT_EQ(SpriteShapes::Find("coin_off"), (SpriteLook{SpriteShape::Atlas, false, atlas.Find("coin_off")}));
    EXPECT_EQ(SpriteShapes::Find("icon_axe_OFF"), (SpriteLook{SpriteShape::Atlas, true, atlas.Find("icon_axe")}));
    // What the atlas lacks keeps its drawn shape.
    EXPECT_EQ(SpriteShapes::Find("gem"), (SpriteLook{SpriteShape::Gem, false}));
    EXPECT_EQ(SpriteShapes::Find("panel"), (SpriteLook{SpriteShape::Unknown, false}));
    // No texture, no atlas: the shapes stand in.
    SpriteShapes::SetAtlas(&atlas, 0);
    EXPECT_EQ(SpriteShapes::Find("coin"), (SpriteLook{SpriteShape::Coin, false}));
    // The atlas is a local and must be unregistered before it goes out of scope, or later lookups
    // would read a dead object. The checks above are EXPECT, not ASSERT, so a failed one still
    // reaches this line.
    SpriteShapes::SetAtlas(nullptr, 0);
}

// Each byte is half the font size wide, a bold one 0.6.
class FixedMeasurer final : public TextMeasurer {
public:
    // Counts bytes, not characters: "abcd" at size 10 is 20 wide, or 24 in bold.
    float Width(std::string_view text, bool bold, float size) const override {
        return float(text.size()) * size * (bold ? 0.6f : 0.5f);
    }
};

class TextLayoutTest : public testing::Test {
protected:
    // The reference returned is to the fixture's one layout, so the next call overwrites what an
    // earlier result shows.
    const TextLayout& Lay(std::string_view source, float size) {
        RichText::Parse(source, White, _spans);
        _layout.Build(_spans, _measure, size);
        return _layout;
    }
    std::vector<TextSpan> _spans;
    TextLayout _layout;
    FixedMeasurer _measure;
};

TEST_F(TextLayoutTest, IconsTakeASquareInTheRun) {
    const TextLayout& l = Lay("+12<sprite name=coin><b>ab</b>", 10);
    ASSERT_EQ(l.Pieces().size(), 3u);
    // At size 10 the three plain bytes take 3 * 5 = 15 and the two bold ones 2 * 6 = 12, which
    // leaves 27 plus the icon for the whole line.
    const float icon = TextLayout::IconAdvance * 10;
    EXPECT_FLOAT_EQ(l.Pieces()[0].X, 0);
    EXPECT_FLOAT_EQ(l.Pieces()[0].Width, 15);
    EXPECT_FLOAT_EQ(l.Pieces()[1].X, 15);
    EXPECT_FLOAT_EQ(l.Pieces()[1].Width, icon);
    EXPECT_FLOAT_EQ(l.Pieces()[2].X, 15 + icon);
    EXPECT_FLOAT_EQ(l.Pieces()[2].Width, 12);
    EXPECT_FLOAT_EQ(l.Width(), 27 + icon);
    EXPECT_EQ(l.LineCount(), 1);
    EXPECT_FLOAT_EQ(l.Height(), 10 * TextLayout::LineHeight);
}

TEST_F(TextLayoutTest, LinesRestartAtTheLeftAndWidestSetsTheWidth) {
    const TextLayout& l = Lay("ab\n<sprite name=gem>abcd\n", 10);
    ASSERT_EQ(l.LineCount(), 3);
    // The final newline opens a third line that is empty but counts towards the height. Breaks
    // make no pieces, so there are three: "ab", the icon and "abcd".
    EXPECT_EQ(l.LineWidths(), (std::vector<float>{10, TextLayout::IconAdvance * 10 + 20, 0}));
    EXPECT_FLOAT_EQ(l.Width(), TextLayout::IconAdvance * 10 + 20);
    ASSERT_EQ(l.Pieces().size(), 3u);
    EXPECT_EQ(l.Pieces()[1].Line, 1);
    EXPECT_FLOAT_EQ(l.Pieces()[1].X, 0);
    EXPECT_EQ(l.Pieces()[2].Line, 1);
    EXPECT_FLOAT_EQ(l.Height(), 30 * TextLayout::LineHeight);

    EXPECT_EQ(Lay("", 10).LineCount(), 1);
    EXPECT_TRUE(Lay("", 10).Pieces().empty());
}

TEST_F(TextLayoutTest, FitShrinksToTheTighterSideOnly) {
    Lay("abcd\nab", 36);  // 72 wide, two lines 72 high
    EXPECT_FLOAT_EQ(_layout.FitSize(36, 36, 1000, 1000), 36);  // never grows
    // The text is scaled by the box over its own extent: 36 / 72 gives 18 here, and a height of 30
    // gives 36 * 30 / 72 = 15.
    EXPECT_FLOAT_EQ(_layout.FitSize(36, 36, 36, 1000), 18);    // width halves the size
    EXPECT_FLOAT_EQ(_layout.FitSize(36, 36, 1000, 30), 15);    // two lines in 30
    EXPECT_FLOAT_EQ(_layout.FitSize(36, 36, 0, 0), 36);        // an empty box leaves it
    // Works out at 36 * 50 / 72 = 25. Laid out again at that size, "abcd" is 4 * 12.5 = 50 wide,
    // and the small tolerance covers float rounding.
    float fitted = _layout.FitSize(36, 36, 50, 1000);
    Lay("abcd\nab", fitted);
    EXPECT_LE(_layout.Width(), 50.0f + 1e-3f);
}

}  // namespace
