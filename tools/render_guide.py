#!/usr/bin/env python3
"""Renders the players' guide (docs/guide.md) as plain text for one system.

    render_guide.py linux|windows VERSION GUIDE.md OUT.txt

Lines after "<!-- linux -->" or "<!-- windows -->", up to the next such
mark or "<!-- end -->", belong to that system only; the other system's
passages are left out.
@VERSION@ becomes VERSION. Headings are underlined, fenced blocks become
indented text, inline code stands in double quotes, and runs of empty lines left by a
passage taken out become one. The Windows text ends its lines with CR LF.
"""

import re
import sys

SYSTEMS = ("linux", "windows")
UNDERLINES = {1: "=", 2: "-", 3: "~"}


def select_passages(lines, system):
    """The lines for `system`, without the passage marks."""
    kept, current = [], None
    for number, line in enumerate(lines, 1):
        mark = re.fullmatch(r"<!-- (\w+) -->", line.strip())
        if mark and (mark.group(1) in SYSTEMS or mark.group(1) == "end"):
            word = mark.group(1)
            if word == "end" and current is None:
                sys.exit(f"guide line {number}: {line.strip()} out of place")
            current = None if word == "end" else word
        elif current in (None, system):
            kept.append(line)
    if current is not None:
        sys.exit(f"guide: the {current} passage has no end mark")
    return kept


def plain_text(lines):
    """Markdown headings, fences and backquotes as plain text."""
    out, fence = [], None
    for line in lines:
        stripped = line.lstrip(" ")
        if stripped.startswith("```"):
            fence = None if fence is not None else len(line) - len(stripped)
            continue
        if fence is not None:
            out.append(" " * (fence + 4) + line[fence:] if line else "")
            continue
        heading = re.fullmatch(r"(#{1,3}) (.*)", line)
        if heading:
            title = heading.group(2).replace("`", "")
            out += [title, UNDERLINES[len(heading.group(1))] * len(title)]
            continue
        out.append(re.sub(r"`([^`]*)`", r'"\1"', line))
    return out


def squeeze_empty_lines(lines):
    out = []
    for line in lines:
        if line.strip() or (out and out[-1]):
            out.append(line.rstrip())
    while out and not out[-1]:
        out.pop()
    return out


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in SYSTEMS:
        sys.exit("usage: render_guide.py linux|windows VERSION GUIDE.md OUT")
    system, version, source, target = sys.argv[1:]
    with open(source, encoding="utf-8") as guide:
        lines = guide.read().replace("@VERSION@", version).splitlines()
    text = squeeze_empty_lines(plain_text(select_passages(lines, system)))
    end = "\r\n" if system == "windows" else "\n"
    with open(target, "w", encoding="utf-8", newline="") as out:
        out.write(end.join(text) + end)


if __name__ == "__main__":
    main()
