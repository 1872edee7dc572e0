#!/usr/bin/env python3
"""The closing line of `make test`: the test cases passed, failed and skipped, summed over the trees.

    test-summary.py NAME=TREE ... fuzzer=FUZZ_TREE

A tree's results are ctest's JUnit file (test-results.xml) and, for each test binary, the JSON
report gtest wrote (test-reports/NAME.json), which counts its cases one by one; a ctest entry with
no report (a script, or a binary that died before writing it) counts as one case. A tree with no
results did not get as far as its tests. Exits 1 when anything failed or did not run.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def gtest_counts(report):
    """(passed, failed, skipped) of one gtest JSON report."""
    passed = failed = skipped = 0
    for suite in json.loads(report.read_text()).get("testsuites", []):
        for case in suite.get("testsuite", []):
            if case.get("failures"):
                failed += 1
            elif case.get("result") == "SKIPPED":
                skipped += 1
            else:
                passed += 1
    return passed, failed, skipped


def tree_counts(tree):
    """(passed, failed, skipped, problems) of one tree, or None when it has no results."""
    results = tree / "test-results.xml"
    if not results.is_file():
        return None
    passed = failed = skipped = 0
    problems = []
    for entry in ElementTree.parse(results).getroot().iter("testcase"):
        name = entry.get("name", "?")
        entry_failed = entry.find("failure") is not None or entry.get("status") == "fail"
        entry_skipped = entry.find("skipped") is not None or entry.get("status") == "notrun"
        report = tree / "test-reports" / f"{name}.json"
        if report.is_file():
            p, f, s = gtest_counts(report)
            if entry_failed and f == 0:
                f = 1  # the binary failed after its cases passed: a crash at exit, a leak
        else:
            p, f, s = (0, 1, 0) if entry_failed else (0, 0, 1) if entry_skipped else (1, 0, 0)
        if f:
            problems.append(name)
        passed, failed, skipped = passed + p, failed + f, skipped + s
    return passed, failed, skipped, problems


def main(arguments):
    total = [0, 0, 0]
    parts = []
    bad = False
    for argument in arguments:
        name, _, folder = argument.partition("=")
        tree = Path(folder)
        if name == "fuzzer":
            result = tree / "fuzz-result"
            ok = result.is_file() and result.read_text().strip() == "passed"
            parts.append(f"fuzzer {'passed' if ok else 'FAILED'}")
            bad = bad or not ok
            continue
        counts = tree_counts(tree)
        if counts is None:
            parts.append(f"{name}: NO RESULTS (its build or its tests did not run)")
            bad = True
            continue
        passed, failed, skipped, problems = counts
        total = [total[0] + passed, total[1] + failed, total[2] + skipped]
        part = f"{name} {passed}/{failed}/{skipped}"
        if problems:
            part += " (failed: " + ", ".join(problems) + ")"
        parts.append(part)
        bad = bad or failed > 0
    print(f"make test: {total[0]} passed, {total[1]} failed, {total[2]} skipped "
          f"[passed/failed/skipped: {'; '.join(parts)}]")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
