#!/usr/bin/env python3
"""The link check itself: GitHub's heading anchors, and a tree whose links break."""
import importlib.util
import io
import os
import tempfile
import textwrap
import unittest
from contextlib import redirect_stdout

_found = importlib.util.spec_from_file_location("check_links", os.path.join(os.path.dirname(__file__), "check-links.py"))
check = importlib.util.module_from_spec(_found)
_found.loader.exec_module(check)


class Slug(unittest.TestCase):
    def test_headings_as_github_spells_their_anchors(self):
        cases = [
            ("Where Windows is not Wine", "where-windows-is-not-wine"),
            ("The two commands", "the-two-commands"),
            ("Oldest Windows (each exe)", "oldest-windows-each-exe"),
            ("`scripts/test`: its variables", "scriptstest-its-variables"),
            ("Media keys & F13–F24", "media-keys--f13f24"),
            ("**Bold** and [a link](x.md)", "bold-and-a-link"),
            ("MIRROWEN_SKIP_I686", "mirrowen_skip_i686"),
            ("Ünïcode titles", "ünïcode-titles"),
        ]
        for heading, anchor in cases:
            with self.subTest(heading=heading):
                self.assertEqual(check.slug(heading), anchor)


class Tree(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        os.mkdir(os.path.join(self.root, "docs"))
        self.write("docs/testing.md", """\
            # Testing
            ## Notes
            ## Notes
            ```
            # Not a heading
            ```
            Back to [the README](../README.md#using-it).
            """)
        self.write("docs/shot.png", "")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.root, name), "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))

    def run_check(self, readme):
        self.write("README.md", readme)
        out = io.StringIO()
        with redirect_stdout(out):
            status = check.main(self.root)
        return status, out.getvalue()

    def test_links_that_resolve_pass(self):
        status, out = self.run_check("""\
            # Mirrowen
            ![shot](docs/shot.png) [Testing](docs/testing.md), [notes](docs/testing.md#notes),
            [again](docs/testing.md#notes-1), [here](#using-it), [web](https://example.com/x.md).
            ## Using it
            [ref]: docs/testing.md#testing

                [in a code block](nowhere.md)

            `[in code](nowhere.md)`
            """)
        self.assertEqual(status, 0, out)

    def test_each_broken_link_is_named(self):
        cases = [
            ("a renamed file", "[Testing](docs/tests.md)", "docs/tests.md: no such file"),
            ("a heading that is not there", "[x](docs/testing.md#benchmarks)", "no such heading"),
            ("a heading inside a code block", "[x](docs/testing.md#not-a-heading)", "no such heading"),
            ("a third heading of the same name", "[x](docs/testing.md#notes-2)", "no such heading"),
            ("a heading of this file", "[x](#nowhere)", "#nowhere: no such heading"),
            ("a reference definition", "[ref]: docs/gone.md", "docs/gone.md: no such file"),
            ("a fragment into a picture", "![x](docs/shot.png#top)", "not Markdown"),
        ]
        for name, link, why in cases:
            with self.subTest(name):
                status, out = self.run_check(f"# Mirrowen\n\n{link}\n\n## Using it\n")
                self.assertEqual(status, 1, out)
                self.assertIn("1 broken links", out)
                self.assertIn(f"README.md:3: ", out)
                self.assertIn(why, out)

    def test_a_link_from_docs_breaks_when_its_heading_is_renamed(self):
        status, out = self.run_check("# Mirrowen\n## Using Mirrowen\n")
        self.assertEqual(status, 1, out)
        self.assertIn("docs/testing.md:7: ../README.md#using-it: no such heading", out)


if __name__ == "__main__":
    unittest.main()
