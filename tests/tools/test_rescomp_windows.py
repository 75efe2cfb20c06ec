"""Window templates ('WINd'): the stored layout, the title pad and the faults."""

import struct
import unittest

from rescomp_support import CompileErrorChecks, data_of


def window(body):
    return data_of(f"resource 'WINd' (1) {{ {body} }}", b"WINd", 1)


class WindowTemplates(CompileErrorChecks, unittest.TestCase):
    def test_every_field_is_stored_big_endian(self):
        data = window('bounds = { 40, 20, 340, 420 }, definition = 2067, visible = 1, close_box = 1, '
                      'kind = 25000, title = "Sky", positioning = 0x280A')
        self.assertEqual(data.hex().upper(),
                         "0028 0014 0154 01A4 0813 0001 0001 61A80000 03536B79 280A".replace(" ", ""))

    def test_a_title_of_even_length_is_followed_by_one_pad_byte(self):
        for title, pad in [("", 1), ("A", 0), ("Ab", 1), ("Abc", 0)]:
            with self.subTest(title=title):
                data = window(f'bounds = {{ 0, 0, 10, 10 }}, definition = 0, title = "{title}", '
                              f'positioning = 0x1234')
                self.assertEqual(len(data), 18 + 1 + len(title) + pad + 2)
                self.assertEqual(data[-2:], b"\x12\x34")

    def test_defaults_are_kind_20000_hidden_without_close_box_at_the_bounds(self):
        data = window('bounds = { 1, 2, 3, 4 }, definition = 4, title = "T"')
        self.assertEqual(struct.unpack(">3hI", data[8:18]), (4, 0, 0, 20000 << 16))
        self.assertEqual(data[-2:], b"\x00\x00")

    def test_a_whole_reference_value_may_be_given(self):
        data = window('bounds = { 1, 2, 3, 4 }, definition = 0, title = "T", ref_con = 0x00051234')
        self.assertEqual(data[14:18], bytes.fromhex("00051234"))

    def test_faults(self):
        cases = [
            ("resource 'WINd' (1) {\n definition = 0, title = \"T\" }", 1, "field 'bounds' is missing"),
            ("resource 'WINd' (1) { definition = 0, title = \"T\",\n bounds = { 1, 2, 3 } }", 2,
             "need 4 numbers"),
            ("resource 'WINd' (1) { bounds = { 1, 2, 3, 4 }, title = \"T\",\n definition = 40000 }", 2,
             "the window definition ID must be from"),
            ("resource 'WINd' (1) {\n bounds = { 1, 2, 3, 4 }, definition = 0, title = \"T\", kind = 1, "
             "ref_con = 2 }", 1, "either kind or ref_con"),
            ("resource 'WINd' (1) { bounds = { 1, 2, 3, 4 }, definition = 0, title = \"T\",\n visible = 2 }",
             2, "the visible flag must be from 0 to 1"),
            ("resource 'WINd' (1) { bounds = { 1, 2, 3, 4 }, definition = 0, title = \"T\",\n zoom = 1 }",
             2, "unknown field 'zoom'"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)


if __name__ == "__main__":
    unittest.main()
