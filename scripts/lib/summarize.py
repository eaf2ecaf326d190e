#!/usr/bin/env python3
"""Adds up one test run: GoogleTest XML reports where a program wrote one, ctest's verdict otherwise.

Usage: summarize.py RESULTS_DIR  (holds <suite>.junit.xml from ctest and gtest/<suite>/*.xml)
Prints the closing line 'N passed, N failed' and exits non-zero on any failure.
"""
import glob
import os
import sys
import re
import xml.etree.ElementTree as ET


def parse_xml(path):
    """The report's root; a failure message with bytes that are not UTF-8 (a Windows program's
    ANSI text) is read with those bytes replaced rather than losing the whole report."""
    try:
        return ET.parse(path).getroot()
    except ET.ParseError:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", errors="replace")
        text = re.sub(r"^\s*<\?xml[^>]*\?>", "", text)
        text = re.sub(r"[\x00-\x08\x0b\x0c\x0e-\x1f]", "\ufffd", text)
        return ET.fromstring(text)


def gtest_counts(path):
    try:
        root = parse_xml(path)
    except ET.ParseError as error:
        # An unreadable report still fails the run, and says why.
        print(f"FAILED: unreadable report {path}: {error}")
        return 0, 1, 0
    tests = int(root.get("tests", 0)) - int(root.get("disabled", 0))
    failed = int(root.get("failures", 0)) + int(root.get("errors", 0))
    skipped = 0
    for case in root.iter("testcase"):
        if case.find("skipped") is not None or case.get("result") == "skipped":
            skipped += 1
    return tests - failed - skipped, failed, skipped


def main(results):
    passed = failed = skipped = 0
    for junit in sorted(glob.glob(os.path.join(results, "*.junit.xml"))):
        suite = os.path.basename(junit)[: -len(".junit.xml")]
        for case in parse_xml(junit).iter("testcase"):
            name = case.get("name")
            ok = case.get("status") == "run" and case.find("failure") is None
            # A stage that runs a program again under another name (e2e_tray_i686) has the
            # program's own report.
            program = name[: -len("_i686")] if name.endswith("_i686") else name
            report = os.path.join(results, "gtest", suite, program + ".xml")
            if os.path.exists(report):
                p, f, s = gtest_counts(report)
                # A program that crashed or hung after its cases passed still fails the run.
                if not ok and f == 0:
                    f = 1
                    print(f"FAILED after its cases: {suite}/{name}")
                passed, failed, skipped = passed + p, failed + f, skipped + s
            elif ok:
                passed += 1
            else:
                failed += 1
                print(f"FAILED: {suite}/{name}")
    line = f"{passed} passed, {failed} failed"
    if skipped:
        line += f", {skipped} skipped"
    print(line)
    return 1 if failed or passed == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
