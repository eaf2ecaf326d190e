#!/usr/bin/env python3
"""Checks that every relative link in README.md and docs/*.md leads somewhere.

Usage: check-links.py ROOT
A link to a file must name one that exists; a #fragment must name a heading of the Markdown file
it points into, spelled as GitHub spells heading anchors. Web and mail links are not followed.
Prints each broken link as FILE:LINE: TARGET: WHY and exits non-zero if there is any.
"""
import os
import re
import sys
import unicodedata
import urllib.parse

FENCE = re.compile(r"^\s*(```|~~~)")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
# [text](target "title") and ![alt](target); the text may hold one level of brackets.
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")


def slug(heading):
    """The anchor GitHub gives a heading: its text in lower case, letters, marks, digits, hyphens
    and connectors (_) kept, other characters dropped, each space made a hyphen."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link counts by its text
    text = CODE_SPAN.sub(lambda m: m.group(2), text)
    text = re.sub(r"<[^>]+>", "", text)
    text = text.replace("*", "").lower()
    text = "".join(c for c in text if c in " -" or unicodedata.category(c)[0] in "LMN" or unicodedata.category(c) == "Pc")
    return text.replace(" ", "-")


def lines_outside_code(path):
    """(line number, text) of the lines that are not inside a fenced or indented code block."""
    in_fence = in_indented = False
    previous_blank = True
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            blank = not line.strip()
            indented = line.startswith("    ") or line.startswith("\t")
            if FENCE.match(line):
                in_fence = not in_fence
            elif not in_fence:
                in_indented = (in_indented and (blank or indented)) or (previous_blank and indented and not blank)
                if not in_indented:
                    yield number, line
            previous_blank = blank


def anchors(path):
    found = set()
    counts = {}
    for _, line in lines_outside_code(path):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        n = counts.get(base, 0)
        counts[base] = n + 1
        found.add(base if n == 0 else f"{base}-{n}")
    return found


def links(path):
    for number, line in lines_outside_code(path):
        line = CODE_SPAN.sub("", line)
        for match in INLINE_LINK.finditer(line):
            yield number, match.group(1)
        match = REFERENCE.match(line)
        if match:
            yield number, match.group(1)


def broken_links(path, root):
    """(line, target, why) for each link of path that leads nowhere."""
    problems = []
    for number, target in links(path):
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):  # https:, mailto: and the like
            continue
        part, _, fragment = target.partition("#")
        part = urllib.parse.unquote(part)
        if part.startswith("/"):
            dest = os.path.join(root, part.lstrip("/"))
        else:
            dest = os.path.join(os.path.dirname(path), part) if part else path
        dest = os.path.normpath(dest)
        if not os.path.exists(dest):
            problems.append((number, target, "no such file"))
            continue
        if fragment:
            if not dest.endswith(".md"):
                problems.append((number, target, "a fragment into a file that is not Markdown"))
            elif urllib.parse.unquote(fragment) not in anchors(dest):
                problems.append((number, target, "no such heading"))
    return problems


def documents(root):
    found = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        found += sorted(os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))
    return [path for path in found if os.path.exists(path)]


def main(root):
    files = documents(root)
    if not files:
        print(f"no README.md or docs/*.md under {root}")
        return 1
    failures = 0
    for path in files:
        for number, target, why in broken_links(path, root):
            print(f"{os.path.relpath(path, root)}:{number}: {target}: {why}")
            failures += 1
    print(f"{len(files)} files, {failures} broken links")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
