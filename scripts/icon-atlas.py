#!/usr/bin/env python3
"""Writes the atlas SVG (for rsvg-convert), atlas.json and CREDITS.md of the icon atlas.

icon-atlas.py LIST PACKAGE_DIR VERSION OUT_SVG OUT_DIR
"""
import json
import re
import sys

CELL = 128        # pixels per icon in the atlas
PAD = 8           # room for the outline inside a cell
COLUMNS = 8
OUTLINE = "#1A1410"
OUTLINE_WIDTH = 34  # in the set's 512-unit grid


def read_list(path):
    entries, seen = [], set()
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = "" if line.lstrip().startswith("#") else line.strip()
        if not line:
            continue
        parts = line.split()
        if len(parts) != 4 or not re.fullmatch(r"#[0-9A-Fa-f]{6}", parts[3]):
            sys.exit(f"{path}:{number}: expected 'id icon author #RRGGBB'")
        if parts[0] in seen:
            sys.exit(f"{path}:{number}: '{parts[0]}' is listed twice")
        seen.add(parts[0])
        entries.append(dict(zip(("id", "icon", "author", "color"), parts)))
    return entries


def main():
    list_path, package, version, out_svg, out_dir = sys.argv[1:6]
    entries = read_list(list_path)
    icons = json.load(open(f"{package}/icons.json", encoding="utf-8"))
    info = json.load(open(f"{package}/info.json", encoding="utf-8"))
    size = icons.get("width", 512)
    rows = (len(entries) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, rows * CELL
    scale = (CELL - 2 * PAD) / size

    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">']
    index = {}
    for i, e in enumerate(entries):
        icon = icons["icons"].get(e["icon"])
        if icon is None:
            sys.exit(f"{list_path}: the set has no icon '{e['icon']}' (for '{e['id']}')")
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        body = icon["body"]
        # A dark rim under the coloured shape keeps it readable on light and dark panels.
        svg.append(f'<g transform="translate({x + PAD} {y + PAD}) scale({scale:.6f})">'
                   f'<g color="{OUTLINE}" stroke="{OUTLINE}" stroke-width="{OUTLINE_WIDTH}" stroke-linejoin="round">{body}</g>'
                   f'<g color="{e["color"]}">{body}</g></g>')
        index[e["id"]] = {"x": x, "y": y, "w": CELL, "h": CELL, "icon": e["icon"], "author": e["author"]}
    svg.append("</svg>")
    with open(out_svg, "w", encoding="utf-8") as f:
        f.write("\n".join(svg))

    atlas = {
        "image": "atlas.png",
        "width": width,
        "height": height,
        "source": {
            "set": info.get("name", "Game Icons"),
            "package": f"@iconify-json/game-icons@{version}",
            "url": info.get("author", {}).get("url", "https://github.com/game-icons/icons"),
            "licence": info.get("license", {}).get("title", "CC BY 3.0"),
            "licenceUrl": info.get("license", {}).get("url", ""),
        },
        "icons": index,
    }
    with open(f"{out_dir}/atlas.json", "w", encoding="utf-8") as f:
        json.dump(atlas, f, indent=1)
        f.write("\n")

    authors = sorted({e["author"] for e in entries})
    lines = [
        "# Interface icons",
        "",
        f"From the {atlas['source']['set']} set, {atlas['source']['url']} (game-icons.net), licensed under",
        f"{atlas['source']['licence']} ({atlas['source']['licenceUrl']}), taken from the npm package",
        f"`{atlas['source']['package']}`. Icons made by " + ", ".join(a.capitalize() for a in authors) + ".",
        "Recoloured and outlined by `scripts/make-icon-atlas`, which writes this file.",
        "",
        "| sprite | icon | author |",
        "|---|---|---|",
    ]
    lines += [f"| `{e['id']}` | {e['icon']} | {e['author'].capitalize()} |" for e in entries]
    with open(f"{out_dir}/CREDITS.md", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


main()
