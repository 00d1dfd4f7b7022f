/*
 * Splits label markup into styled spans in one pass over the source. Parse() scans for line breaks
 * and tags, Classify() decides whether a bracketed piece counts as a tag given what is open, and
 * Style holds the open colours, bold depth and link. Text gathers as a run that is emitted just
 * before a style change, so each span carries the style it was written under. Spans and the open
 * link view the source rather than copying it.
 */
#include "app/desktop/RichText.h"

#include <array>

namespace App::Desktop {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Removes `prefix` (case-insensitive) from the front of `s`; false when it is not there.
bool EatPrefix(std::string_view& s, std::string_view prefix) {
    // The size test comes first, and s is left untouched on failure, so the caller can try another
    // prefix.
    if (s.size() < prefix.size() || !EqualsNoCase(s.substr(0, prefix.size()), prefix)) return false;
    s.remove_prefix(prefix.size());
    return true;
}

std::string_view Unquote(std::string_view v) {
    // Needs two characters, so a lone quote is not taken as both the opening and the closing one.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

bool IsIdChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The state a tag changes while parsing one label.
class Style {
public:
    explicit Style(const Engine::Color& base) : _base(base) {}

    const Engine::Color& Color() const { return _depth == 0 ? _base : _colors[Slot(_depth)]; }
    bool Bold() const { return _bold > 0; }
    bool HasColor() const { return _depth > 0; }

    void PushColor(const Engine::Color& c) {
        // Depth counts on past the cap while the colour itself is dropped. Counting keeps closing
        // tags paired: after 18 opens, two closes return to level 16 with its own colour.
        if (++_depth <= RichText::MaxColorDepth) _colors[Slot(_depth)] = c;
    }
    void PopColor() {
        if (_depth > 0) --_depth;
    }
    void PushBold() { ++_bold; }
    std::string_view Link() const { return _link; }
    void OpenLink(std::string_view id) { _link = id; }
    void CloseLink() { _link = {}; }
    void PopBold() {
        if (_bold > 0) --_bold;
    }

private:
    // Levels past the cap read as the deepest level kept.
    static size_t Slot(int depth) { return size_t(depth < RichText::MaxColorDepth ? depth : RichText::MaxColorDepth) - 1; }

    Engine::Color _base;
    std::array<Engine::Color, RichText::MaxColorDepth> _colors{};
    int _depth = 0;
    // A count rather than a flag, so nested bold tags stay bold until the outermost one closes.
    int _bold = 0;
    // Empty means no link is open, which is why Classify() refuses empty ids. Opening another link
    // replaces the current one.
    std::string_view _link;
};

struct Tag {
    enum class Kind { None, Bold, EndBold, Color, EndColor, Sprite, Link, EndLink };
    Kind Type = Kind::None;
    Engine::Color Value;
    std::string_view Name;
};

// What the text between '<' and '>' asks for, given what is open; None when it is not a
// tag we know or closes nothing, so that it shows as text.
Tag Classify(std::string_view body, const Style& style) {
    using K = Tag::Kind;
    if (EqualsNoCase(body, "b")) return {K::Bold, {}, {}};
    if (EqualsNoCase(body, "/b")) return {style.Bold() ? K::EndBold : K::None, {}, {}};
    if (EqualsNoCase(body, "/color")) return {style.HasColor() ? K::EndColor : K::None, {}, {}};
    if (EqualsNoCase(body, "/link")) return {style.Link().empty() ? K::None : K::EndLink, {}, {}};
    std::string_view rest = body;
    if (EatPrefix(rest, "color=")) {
        auto c = RichText::ParseColor(rest);
        // A colour that cannot be read yields a None tag, so the markup appears as text.
        return c ? Tag{K::Color, *c, {}} : Tag{};
    }
    // Returns the unquoted id, or empty if it is missing or holds a character outside the id set.
    // A space is such a character, so extra attributes after the name make the whole tag plain
    // text.
    auto id = [](std::string_view value) -> std::string_view {
        std::string_view name = Unquote(value);
        if (name.empty()) return {};
        for (char ch : name)
            if (!IsIdChar(ch)) return {};
        return name;
    };
    rest = body;
    if (EatPrefix(rest, "sprite name=")) {
        std::string_view name = id(rest);
        return name.empty() ? Tag{} : Tag{K::Sprite, {}, name};
    }
    rest = body;
    if (EatPrefix(rest, "link=")) {
        std::string_view name = id(rest);
        return name.empty() ? Tag{} : Tag{K::Link, {}, name};
    }
    return {};
}

}  // namespace

std::optional<Engine::Color> RichText::ParseColor(std::string_view value) {
    value = Unquote(value);
    // The '#' is required here, so colour names are turned down before any hex parsing.
    if (value.empty() || value[0] != '#') return std::nullopt;
    return Engine::Color::FromHex(value);
}

void RichText::Parse(std::string_view source, const Engine::Color& base, std::vector<TextSpan>& out) {
    out.clear();
    Style style(base);
    size_t runStart = 0;
    auto flush = [&](size_t end) {
        // Skips empty runs, so adjacent tags or line breaks leave no blank text spans.
        if (end <= runStart) return;
        TextSpan span;
        span.Text = source.substr(runStart, end - runStart);
        // Links take the link colour unless a colour tag inside them says otherwise.
        span.Color = !style.Link().empty() && !style.HasColor() ? RichText::LinkColor : style.Color();
        span.Bold = style.Bold();
        span.Link = style.Link();
        out.push_back(span);
    };

    size_t i = 0;
    while (i < source.size()) {
        char c = source[i];
        if (c == '\n') {
            flush(i);
            TextSpan br;
            br.Type = TextSpan::Kind::LineBreak;
            // Style is not reset here, so open tags carry on across lines.
            br.Color = style.Color();
            out.push_back(br);
            runStart = ++i;
            continue;
        }
        if (c == '<') {
            // A tag ends at the first '>'; a '<' or line break before it leaves this '<' as text.
            size_t end = source.find_first_of("<>\n", i + 1);
            Tag tag;
            if (end != std::string_view::npos && source[end] == '>') tag = Classify(source.substr(i + 1, end - i - 1), style);
            if (tag.Type != Tag::Kind::None) {
                // Must come before the style changes, because flush reads the current style. In
                // "x<b>y</b>", "x" is emitted plain at index 1, the next run starts at 4, and "y"
                // is emitted bold at index 5.
                flush(i);
                switch (tag.Type) {
                    case Tag::Kind::Bold: style.PushBold(); break;
                    case Tag::Kind::EndBold: style.PopBold(); break;
                    case Tag::Kind::Color: style.PushColor(tag.Value); break;
                    case Tag::Kind::EndColor: style.PopColor(); break;
                    case Tag::Kind::Sprite: {
                        TextSpan span;
                        span.Type = TextSpan::Kind::Icon;
                        span.Text = tag.Name;
                        span.Icon = SpriteShapes::Find(tag.Name);
                        span.Color = style.Color();
                        span.Bold = style.Bold();
                        out.push_back(span);
                        break;
                    }
                    case Tag::Kind::Link: style.OpenLink(tag.Name); break;
                    case Tag::Kind::EndLink: style.CloseLink(); break;
                    case Tag::Kind::None: break;
                }
                i = runStart = end + 1;
                continue;
            }
        }
        // An unrecognised '<' simply stays in the run: "1 < 2" has no '>' after it and comes out
        // as one span.
        ++i;
    }
    // Emits the text after the last tag or break, in whatever style is still open.
    flush(source.size());
}

}  // namespace App::Desktop
