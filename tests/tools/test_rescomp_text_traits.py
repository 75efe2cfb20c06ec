"""Text traits ('Txtr'): the stored layout, the defaults and the faults."""

import os
import struct
import unittest

import rescomp
from rescomp_support import SOURCE_ROOT, CompileErrorChecks, data_of


def traits(body):
    return data_of(f"resource 'Txtr' (1) {{ {body} }}", b"Txtr", 1)


def unpack(data):
    """The fixed part (size, style, justification, mode, r, g, b, font number) and the name."""
    fixed = struct.unpack(">4h3Hh", data[:16])
    return fixed, data[17:17 + data[16]]


class TextTraits(CompileErrorChecks, unittest.TestCase):
    def test_named_font_is_stored_with_number_minus_one(self):
        data = traits('size = 10, style = "bold italic", justification = "right", mode = 0, '
                      'colour = { 0xFFFF, 0x8000, 1 }, font = "Times New Roman"')
        self.assertEqual(data[:16], bytes.fromhex("000A 0003 FFFF 0000 FFFF 8000 0001 FFFF"))
        self.assertEqual(data[16:], b"\x0fTimes New Roman")

    def test_defaults_are_plain_black_or_mode_at_the_standard_size(self):
        fixed, name = unpack(traits("font_number = 1"))
        self.assertEqual(fixed, (0, 0, 0, 1, 0, 0, 0, 1))
        self.assertEqual(name, b"")
        self.assertEqual(len(traits("font_number = 0")), 17)

    def test_justification_words_and_numbers(self):
        for given, stored in [('"default"', 0), ('"centre"', 1), ('"center"', 1), ('"right"', -1),
                              ('"left"', -2), ("-2", -2), ("1", 1)]:
            with self.subTest(given=given):
                fixed, _ = unpack(traits(f"justification = {given}, font_number = 1"))
                self.assertEqual(fixed[2], stored)

    def test_every_style_word_sets_its_bit(self):
        fixed, _ = unpack(traits('style = "plain underline outline shadow condense extend", font_number = 0'))
        self.assertEqual(fixed[1], 4 + 8 + 16 + 32 + 64)

    def test_faults(self):
        cases = [
            ("resource 'Txtr' (1) {\n size = 9 }", 1, "either font (a name) or font_number"),
            ("resource 'Txtr' (1) { font = \"Arial\",\n font_number = 1 }", 1, "not both"),
            ("resource 'Txtr' (1) {\n font_number = 5 }", 2, "0 (system) or 1 (interface), not 5"),
            ("resource 'Txtr' (1) {\n font = \"\" }", 2, "the font name is empty"),
            ("resource 'Txtr' (1) { font_number = 1,\n style = \"heavy\" }", 2, "unknown style 'heavy'"),
            ("resource 'Txtr' (1) { font_number = 1,\n justification = \"middle\" }", 2,
             "unknown justification 'middle'"),
            ("resource 'Txtr' (1) { font_number = 1,\n justification = 2 }", 2,
             "the justification must be from -2 to 1"),
            ("resource 'Txtr' (1) { font_number = 1,\n size = -1 }", 2, "the size must be from 0"),
            ("resource 'Txtr' (1) { font_number = 1,\n colour = { 1, 2 } }", 2, "needs 3 numbers"),
            ("resource 'Txtr' (1) { font_number = 1,\n weight = 3 }", 2, "unknown field 'weight'"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)


class DataFolderTextTraits(unittest.TestCase):
    """The traits that start-up and the controls ask for are in the data folder's sources."""

    def test_startup_and_control_traits_are_there(self):
        path = os.path.join(SOURCE_ROOT, "data", "resources", "text_traits.r")
        found = {r.res_id: r.data for r in rescomp.compile_declarations(rescomp.parse_file(path))
                 if r.type_code == b"Txtr"}
        for res_id in (130, 131, 133):
            with self.subTest(res_id=res_id):
                self.assertIn(res_id, found)
                fixed, name = unpack(found[res_id])
                self.assertGreater(fixed[0], 0)
                # By number, so that the font exists wherever the program runs.
                self.assertIn(fixed[7], (0, 1))
                self.assertEqual(name, b"")


if __name__ == "__main__":
    unittest.main()
