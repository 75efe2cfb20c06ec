"""The command line, and the fixture that the Toolbox tests read back."""

import os
import subprocess
import sys
import tempfile
import unittest

import rescomp
from rescomp import reader
from rescomp_support import SOURCE_ROOT, TESTS

COMPILER = os.path.join(SOURCE_ROOT, "tools", "rescomp.py")


def run_compiler(*arguments):
    return subprocess.run([sys.executable, COMPILER, *arguments], capture_output=True, text=True,
                          env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))


def expected_fixture():
    """fixture_expected.txt as {(type, id): bytes}."""
    expected = {}
    with open(os.path.join(TESTS, "fixture_expected.txt"), encoding="ascii") as listing:
        for line in listing:
            if not line.strip() or line.startswith("#"):
                continue
            type_code = line[1:5].encode("ascii")
            res_id, *digits = line[6:].split()
            expected[(type_code, int(res_id))] = bytes.fromhex("".join(digits))
    return expected


class CommandLine(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def source(self, name, text):
        path = os.path.join(self.folder.name, name)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        return path

    def test_sources_from_several_files_make_one_file(self):
        first = self.source("a.r", "resource 'STR ' (1, \"one\") { \"A\" }")
        second = self.source("b.r", "resource 'STR#' (2) { \"B\" }")
        output = os.path.join(self.folder.name, "out.qtr")
        result = run_compiler("-o", output, first, second)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(output, "rb") as compiled:
            self.assertEqual(compiled.read(), rescomp.build(rescomp.compile_files([first, second])))

    def test_a_fault_is_printed_with_its_place_and_leaves_the_output_alone(self):
        good = self.source("good.r", "resource 'STR ' (1) { \"A\" }")
        bad = self.source("bad.r", "resource 'STR ' (2) {\n 42 }")
        output = os.path.join(self.folder.name, "out.qtr")
        with open(output, "wb") as old:
            old.write(b"old")
        result = run_compiler("-o", output, good, bad)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.strip(), f"{bad}:2: the string must be a string, not a number")
        with open(output, "rb") as kept:
            self.assertEqual(kept.read(), b"old")
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["bad.r", "good.r", "out.qtr"])

    def test_a_missing_source_is_named(self):
        missing = os.path.join(self.folder.name, "missing.r")
        result = run_compiler("-o", os.path.join(self.folder.name, "out.qtr"), missing)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{missing}: cannot read the source", result.stderr)


class Fixture(unittest.TestCase):
    def test_the_fixture_compiles_to_the_bytes_written_out_by_hand(self):
        image = rescomp.build(rescomp.compile_files([os.path.join(TESTS, "fixture.r")]))
        found = {(r.type_code, r.res_id): r.data for r in reader.read(image)}
        expected = expected_fixture()
        self.assertEqual(sorted(found), sorted(expected))
        for key, data in expected.items():
            with self.subTest(resource=key):
                self.assertEqual(found[key].hex(), data.hex())


if __name__ == "__main__":
    unittest.main()
