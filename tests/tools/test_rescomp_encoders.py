"""Each resource kind's bytes, its limits, and the table of encoders."""

import struct
import unittest

import rescomp
from rescomp import registry
from rescomp.kinds import encoder
from rescomp_support import CompileErrorChecks, compile_text, data_of


def alert(body):
    return data_of(f"resource 'ALRT' (1) {{ {body} }}", b"ALRT", 1)


class Strings(CompileErrorChecks, unittest.TestCase):
    def test_string_list_is_a_count_and_pascal_strings(self):
        data = data_of("resource 'STR#' (5) { \"ab\", \"\", \"%s\" }" % ("x" * 255), b"STR#", 5)
        self.assertEqual(data, b"\x00\x03" + b"\x02ab" + b"\x00" + b"\xff" + b"x" * 255)
        self.assertEqual(data_of("resource 'STR#' (5) { }", b"STR#", 5), b"\x00\x00")

    def test_single_string(self):
        self.assertEqual(data_of("resource 'STR ' (5) { \"Hi\" }", b"STR ", 5), b"\x02Hi")

    def test_faults(self):
        long_item = "resource 'STR#' (5) {\n \"a\",\n \"%s\" }" % ("\\xE9" * 256)
        cases = [
            (long_item, 3, "string 2 is 256 bytes long; the most is 255"),
            ("resource 'STR#' (5) {\n \"a\", 7 }", 2, "string 2 must be a string, not a number"),
            ("resource 'STR#' (5) {\n x = \"a\" }", 2, "takes no named fields ('x')"),
            ("resource 'STR ' (5) { \"a\", \"b\" }", 1, "exactly one string, not 2 items"),
            ("resource 'STR ' (5) { }", 1, "exactly one string, not 0 items"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)


class ColourTables(CompileErrorChecks, unittest.TestCase):
    def test_colour_table_layout(self):
        data = data_of("resource 'clut' (9) { seed = 0xDEADBEEF, flags = 0x8000,\n"
                       "  { 0, 1, 2, 3 }, { 255, 0xFFFF, 0, 0x8000 } }", b"clut", 9)
        self.assertEqual(data, bytes.fromhex("DEADBEEF 8000 0001 0000000100020003 00FFFFFF00008000"))

    def test_seed_and_flags_default_to_zero(self):
        data = data_of("resource 'clut' (9) { { 7, 1, 2, 3 } }", b"clut", 9)
        self.assertEqual(data[:8], bytes(6) + b"\x00\x00")

    def test_palette_layout_has_a_16_byte_header_and_16_byte_records(self):
        data = data_of("resource 'clut' (1012) palette { {1, 2, 3}, {0xFFFF, 0x8000, 0} }", b"clut", 1012)
        self.assertEqual(len(data), 16 + 2 * 16)
        self.assertEqual(data[:16], b"\x00\x02" + bytes(14))
        self.assertEqual(data[16:32], struct.pack(">3H", 1, 2, 3) + bytes(10))
        self.assertEqual(data[32:48], struct.pack(">3H", 0xFFFF, 0x8000, 0) + bytes(10))

    def test_faults(self):
        cases = [
            ("resource 'clut' (9) {\n { 0, 1, 2 } }", 2, "entry 0 needs 4 numbers"),
            ("resource 'clut' (9) { { 0, 1, 2, 3 },\n { 1, 2, 0x10000, 3 } }", 2,
             "green of entry 1 must be from 0 to 65535, not 65536"),
            ("resource 'clut' (9) { seed = 1 }", 1, "needs at least one entry"),
            ("resource 'clut' (9) {\n shade = 1, { 0, 1, 2, 3 } }", 2, "unknown field 'shade'"),
            ("resource 'clut' (9) { flags = -1, { 0, 1, 2, 3 } }", 1, "flags must be from 0 to 65535"),
            ("resource 'clut' (9) palette {\n 1, 2, 3 }", 2, "colour 0 must be a braced list"),
            ("resource 'clut' (9) palette { {1, 2, 3},\n {1, 2, 3, 4} }", 2, "colour 1 needs 3 numbers"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)


class Alerts(CompileErrorChecks, unittest.TestCase):
    def test_alert_layout(self):
        data = alert('title = "T", message = "Go ^0?", buttons = { "Yes", "No" }, default = 2, cancel = 1')
        self.assertEqual(data, struct.pack(">3H", 2, 2, 1) + b"\x01T" + b"\x00\x06Go ^0?"
                         + b"\x03Yes" + b"\x02No")

    def test_default_is_the_first_button_and_there_is_no_cancel(self):
        data = alert('message = "M", buttons = { "OK" }')
        self.assertEqual(data, struct.pack(">3H", 1, 1, 0) + b"\x00" + b"\x00\x01M" + b"\x02OK")

    def test_messages_may_pass_255_bytes(self):
        data = alert('message = "%s", buttons = { "OK" }' % ("m" * 300))
        self.assertEqual(data[7:9], struct.pack(">H", 300))

    def test_faults(self):
        nine = ", ".join(['"B"'] * 9)
        cases = [
            ('title = "T",\n buttons = { "OK" }', 1, "field 'message' is missing"),
            ('message = "M",\n buttons = { }', 2, "1 to 8 buttons, not 0"),
            ('message = "M",\n buttons = { %s }' % nine, 2, "1 to 8 buttons, not 9"),
            ('message = "M", buttons = { "OK" },\n default = 2', 2, "default item must be from 0 to 1"),
            ('message = "M", buttons = { "OK", "No" },\n cancel = 3', 2, "cancel item must be from 0 to 2"),
            ('message = "M", buttons = { "OK",\n "" }', 2, "button 2 has an empty title"),
            ('message = "M", buttons = { "OK" },\n icon = 1', 2, "unknown field 'icon'"),
            ('message = "M",\n message = "N", buttons = { "OK" }', 2, "field 'message' is given twice"),
            ('"M", buttons = { "OK" }', 1, "expected a named field"),
            ('message = 5, buttons = { "OK" }', 1, "the message must be a string"),
        ]
        for body, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(f"resource 'ALRT' (1) {{ {body} }}", line, fragment)


class Raw(CompileErrorChecks, unittest.TestCase):
    def test_raw_works_for_any_type_and_takes_only_data(self):
        self.assertEqual(data_of("resource 'ALRT' (1) raw { hex \"01\" }", b"ALRT", 1), b"\x01")
        self.assertCompileError("resource 'PICT' (1) raw {\n \"text\" }", 2,
                                "raw data must be data (hex or file), not a string")


class EncoderTable(CompileErrorChecks, unittest.TestCase):
    def test_unknown_types_and_kinds_are_named(self):
        self.assertCompileError("\nresource 'PICT' (1) { }", 2, "no encoder for type 'PICT'")
        self.assertCompileError("resource 'clut' (1) shiny { }", 1, "no encoder for kind 'shiny'")

    def test_a_new_kind_is_one_registered_function(self):
        @encoder("upper_case")
        def encode_upper(body):
            return b"".join(item.value.upper() for item in body.plain_items("upper_case"))
        self.addCleanup(registry._ENCODERS.pop, "upper_case")
        found = compile_text("resource 'TEXT' (1) upper_case { \"ab\", \"c\" }")
        self.assertEqual(found[(b"TEXT", 1)], b"ABC")
        with self.assertRaises(ValueError):
            encoder("upper_case")(encode_upper)

    def test_a_type_and_id_declared_twice_is_an_error_naming_both_places(self):
        source = "resource 'STR ' (1) { \"a\" }\nresource 'STR#' (1) { }\n\nresource 'STR ' (1) { \"b\" }"
        self.assertCompileError(source, 4, "'STR ' 1 is declared again (first at sample.r:1)")

    def test_duplicates_across_files(self):
        first = rescomp.parse_text("resource 'STR#' (7) { }", "one.r")
        second = rescomp.parse_text("\nresource 'STR#' (7) { }", "two.r")
        with self.assertRaises(rescomp.CompileError) as caught:
            rescomp.compile_declarations(first + second)
        self.assertEqual(str(caught.exception),
                         "two.r:2: resource 'STR#' 7 is declared again (first at one.r:1)")


if __name__ == "__main__":
    unittest.main()


class Cursors(CompileErrorChecks, unittest.TestCase):
    ROWS = ['"#o.x' + '.' * 12 + '"'] + ['"' + '.' * 16 + '"'] * 14 + ['"' + '#' * 16 + '"']

    def source(self, rows=None, hotspot="{ 3, 15 }"):
        return ("resource 'CURS' (303) {\n hotspot = %s,\n rows = { %s } }"
                % (hotspot, ",\n".join(rows if rows is not None else self.ROWS)))

    def test_picture_mask_and_hot_spot(self):
        data = data_of(self.source(), b"CURS", 303)
        self.assertEqual(len(data), 68)
        picture = struct.unpack(">16H", data[:32])
        mask = struct.unpack(">16H", data[32:64])
        # black sets both, white only the mask, inverting only the picture
        self.assertEqual((picture[0], mask[0]), (0x9000, 0xC000))
        self.assertEqual((picture[15], mask[15]), (0xFFFF, 0xFFFF))
        self.assertEqual(picture[1:15], (0,) * 14)
        self.assertEqual(data[64:], struct.pack(">hh", 3, 15))

    def test_faults(self):
        cases = [
            (self.source(rows=self.ROWS[:15]), 3, "a cursor has 16 rows, not 15"),
            (self.source(rows=['"' + '.' * 15 + '"'] + self.ROWS[1:]), 3, "row 0 has 15 pixels, not 16"),
            (self.source(rows=['"' + '.' * 15 + 'Q"'] + self.ROWS[1:]), 3, "row 0 column 15: 'Q'"),
            (self.source(hotspot="{ 16, 0 }"), 2, "row must be from 0 to 15, not 16"),
            (self.source(hotspot="{ 1 }"), 2, "the hot spot is a row and a column"),
        ]
        for source, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(source, line, fragment)
