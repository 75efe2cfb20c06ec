"""The source syntax: literals, comments, file includes and error places."""

import os
import tempfile
import unittest

from rescomp_support import CompileErrorChecks, compile_text, data_of


def raw_of(value_text):
    return data_of(f"resource 'DATA' (1) raw {{ {value_text} }}", b"DATA", 1)


def string_of(literal):
    return data_of(f"resource 'STR ' (1) {{ {literal} }}", b"STR ", 1)[1:]


class Literals(unittest.TestCase):
    def test_strings_and_their_escapes(self):
        cases = [
            ('"plain"', b"plain"),
            ('"a\\"b\\\\c"', b'a"b\\c'),
            ('"\\n\\r\\t\\0"', b"\n\r\t\0"),
            ('"\\x41\\xff"', b"A\xff"),
            ('"it\\\'s"', b"it's"),
            ('"joined " "over" \n "lines"', b"joined overlines"),
            ('"caf\u00e9 \u20ac \u201cq\u201d"', b"caf\xe9 \x80 \x93q\x94"),   # Windows-1252
            ('""', b""),
        ]
        for literal, expected in cases:
            with self.subTest(literal=literal):
                self.assertEqual(string_of(literal), expected)

    def test_numbers_in_every_form(self):
        source = "resource 'clut' (1) { {0, 0x00FF, 65535, 0XaBcD} }"
        entry = data_of(source, b"clut", 1)[8:]
        self.assertEqual(entry, bytes.fromhex("0000 00FF FFFF ABCD"))

    def test_negative_ids_and_codes_with_spaces_and_escapes(self):
        found = compile_text("resource 'STR ' (-32768) { \"\" }\n"
                             "resource '\\x00ab\\'' (32767) raw { }")
        self.assertEqual(set(found), {(b"STR ", -32768), (b"\0ab'", 32767)})

    def test_hex_data_ignores_spacing_and_case(self):
        self.assertEqual(raw_of('hex "00 1F\tfe", hex "", hex "7f80"'), b"\x00\x1f\xfe\x7f\x80")


class Includes(unittest.TestCase):
    def test_files_are_read_relative_to_the_source(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkdir(os.path.join(folder, "bits"))
            with open(os.path.join(folder, "bits", "one.bin"), "wb") as out:
                out.write(b"\x00\xff\r\n")
            source = os.path.join(folder, "sample.r")
            found = compile_text("resource 'DATA' (1) raw { file \"bits/one.bin\", hex \"AA\" }",
                                 path=source)
            self.assertEqual(found[(b"DATA", 1)], b"\x00\xff\r\n\xaa")


class SyntaxErrors(CompileErrorChecks, unittest.TestCase):
    def test_comments_of_both_kinds_keep_the_line_count(self):
        source = ("// line comment with \"quotes\" and 'codes'\n"
                  "/* a block\n   over lines */ resource 'STR ' (1) { \"x\" } /* } */\n"
                  "resource 'STR ' (2) { 5 }")
        self.assertCompileError(source, 4, "must be a string, not a number")

    def test_each_fault_is_reported_at_its_line(self):
        cases = [
            ('resource \'STR \' (1) {\n "open', 2, "not closed on its line"),
            ("resource 'STR' (1) { }", 1, "needs 4 characters, not 3"),
            ("resource 'STR#' (1) {\n\n \"\\q\" }", 3, "unknown escape '\\q'"),
            ("resource 'STR#' (1) { \"\\x4\" }", 1, "two hexadecimal digits"),
            ("resource 'STR#' (1) {\n \"\u2192\" }", 2, "U+2192"),
            ("resource 'STR#' (1) { @ }", 1, "unexpected character '@'"),
            ("resource 'clut' (1) {\n { 0, 12ab, 0, 0 } }", 2, "'12ab' is not a number"),
            ("resource 'clut' (1) { { 0, 0x, 0, 0 } }", 1, "'0x' is not a number"),
            ("resource 'STR#' (1) {\n \"a\"\n \"b\" 5 }", 3, "expected ',' (between items)"),
            ("resource 'ALRT' (1) {\n message \"x\" }", 2, "written 'message = value'"),
            ("resource 'STR#' (32768) { }", 1, "outside -32768 to 32767"),
            ("resource 'STR#' (1, \"%s\") { }" % ("n" * 256), 1, "at most 255 bytes"),
            ("\n/* never closed\n resource", 2, "not closed with '*/'"),
            ("resource 'DATA' (1) raw {\n hex \"ABC\" }", 2, "even number of digits"),
            ("resource 'DATA' (1) raw { hex \"GG\" }", 1, "not a hex digit"),
            ("resource 'DATA' (1) raw {\n file \"no such file.bin\" }", 2, "cannot read 'no such file.bin'"),
            ("resource 'STR#' (1) { \"a\" }\nstrings 'STR#' (2) { }", 2, "expected 'resource'"),
            ("resource 'STR#' 1 { }", 1, "expected '('"),
            ("resource 'STR#' (1) { \"a\", ", 1, "expected a value, found end of file"),
        ]
        for source, line, fragment in cases:
            with self.subTest(source=source[:40]):
                self.assertCompileError(source, line, fragment)


if __name__ == "__main__":
    unittest.main()
