"""Layouts ('PPob'), pane-ID lists ('RidL') and menus ('MENU'): the stored
records byte for byte, and the faults at their lines."""

import unittest

from rescomp_support import CompileErrorChecks, data_of

# The pane record of a pane with the given ID and size and every other field
# at its default: visible, enabled, no bindings, at (0, 0), user constant 0,
# superview -1.
def pane(pane_id, width, height):
    return bytes.fromhex(f"{pane_id & 0xFFFFFFFF:08X} {width:04X} {height:04X} 01 01 00000000"
                         "00000000 00000000 00000000 FFFFFFFF")


DEFAULT_VIEW = bytes.fromhex("00000000 00000000 00000000 00000000 00000001 00000001 0000")


def layout(body):
    return data_of(f"resource 'PPob' (1) {{ {body} }}", b"PPob", 1)


def one_object(fields):
    """The class ID and record of a layout holding one object."""
    data = layout(f"object = {{ {fields} }}")
    length = int.from_bytes(data[6:10], "big")
    assert data[:6] == b"\0\x02objd" and data[10 + length:] == b"end.", data.hex()
    return data[10:10 + length]


class Layouts(CompileErrorChecks, unittest.TestCase):
    def test_every_pane_and_view_field_lands_in_its_place(self):
        record = one_object("class = 'view', id = 'Main', width = 300, height = -1, visible = 0, enabled = 0, "
                            "bindings = \"left bottom\", left = -2, top = 70000, user = 101, superview = 0, "
                            "image_width = 640, image_height = 480, scroll_left = 5, scroll_top = -6, "
                            "scroll_unit_h = 8, scroll_unit_v = 16, keep_covering = 1")
        self.assertEqual(record, bytes.fromhex(
            "76696577  4D61696E 012C FFFF 00 00 01000001 FFFFFFFE 00011170 00000065 00000000"
            "00000280 000001E0 00000005 FFFFFFFA 00000008 00000010 0001"))

    def test_tags_nesting_comments_user_objects_and_stand_ins(self):
        data = layout("comment = \"hi\", object = { class = 'view', width = 1, height = 2, sub = {"
                      " object = { class = 'pane', id = 3, width = 4, height = 5 }, user = -1,"
                      " object = { class = 'pane', id = 6, width = 7, height = 8, create_as = 'xyzw' } } }")
        expected = (bytes.fromhex("0002 636F6D6D 00000002 6869 6F626A64 0000003C 76696577") + pane(0, 1, 2)
                    + DEFAULT_VIEW + b"begs" + b"objd" + bytes.fromhex("00000022") + b"pane" + pane(3, 4, 5)
                    + b"user" + bytes.fromhex("FFFFFFFF") + b"dopl" + b"xyzw"
                    + b"objd" + bytes.fromhex("00000022") + b"pane" + pane(6, 7, 8) + b"ends" + b"end.")
        self.assertEqual(data, expected)

    def test_empty_layout_is_the_version_and_the_end(self):
        self.assertEqual(layout(""), bytes.fromhex("0002") + b"end.")

    def test_framework_class_records(self):
        size = "id = 1, width = 2, height = 3"
        control = "message = 900, value = 1, minimum = -4, maximum = 10"
        control_bytes = bytes.fromhex("00000384 00000001 FFFFFFFC 0000000A")
        cases = [
            ("capt", f'{size}, text = "Hi", traits = 130', pane(1, 2, 3) + bytes.fromhex("02 4869 0082")),
            ("gbox", size, pane(1, 2, 3) + bytes.fromhex("00 0000")),
            ("icnp", f"{size}, icon = 128", pane(1, 2, 3) + bytes.fromhex("0080")),
            ("pict", f"{size}, picture = 402", pane(1, 2, 3) + DEFAULT_VIEW + bytes.fromhex("0192")),
            ("offv", size, pane(1, 2, 3) + DEFAULT_VIEW),
            ("scrl", f"{size}, h_left_inset = -1, h_right_inset = 0, v_top_inset = 2, v_bottom_inset = 15",
             pane(1, 2, 3) + DEFAULT_VIEW + bytes.fromhex("FFFF 0000 0002 000F FFFFFFFF")),
            ("ascr", f"{size}, h_left_inset = 0, h_right_inset = 0, v_top_inset = 0, v_bottom_inset = 0, "
                     f"scrolled_view = 9",
             pane(1, 2, 3) + DEFAULT_VIEW + bytes.fromhex("0000 0000 0000 0000 00000009")),
            ("plac", f"{size}, alignment = 12", pane(1, 2, 3) + DEFAULT_VIEW + bytes.fromhex("000C")),
            ("butn", f"{size}, {control}, graphic_kind = 'ICN#', normal = 5, pushed = 6",
             pane(1, 2, 3) + control_bytes + b"ICN#" + bytes.fromhex("0005 0006")),
            ("cicn", f"{size}, normal = 0, pushed = 2", pane(1, 2, 3) + bytes(16) + bytes.fromhex("0000 0002")),
            ("txbt", f'{size}, {control}, label = "Go", traits = 130, selected_face = 1',
             pane(1, 2, 3) + control_bytes + bytes.fromhex("02 476F 00000082 0001")),
            ("tbut", f"{size}, graphic_kind = 'PICT', on = 1, on_pushed = 2, off = 3, off_pushed = 4",
             pane(1, 2, 3) + bytes(16) + b"PICT" + bytes.fromhex("0001 0002 0003 0004 7FFF")),
            ("gpsh", f'{size}, {control}, traits = 130, title = "OK", reference = 100',
             pane(1, 2, 3) + control_bytes + bytes.fromhex("0000 0082 02 4F4B 00000064")),
            ("popm", f'{size}, message = 7, title_style = 1, title_justification = -1, menu = 600, '
                     f'title_width = 40, fixed_width = 1, traits = 130, title = "Size", initial_item = 2',
             pane(1, 2, 3) + bytes.fromhex("00000007 000001FF 00000258 00000028  0001 0082 04 53697A65 00000000 0002")),
            ("radg", "panes = { 900, 'Main' }", bytes.fromhex("0002 00000384 4D61696E")),
            ("tabg", "", b""),
            ("wind", f"{size}, window_id = 128, attributes = 0x80020000, min_width = 200",
             pane(1, 2, 3) + DEFAULT_VIEW + bytes.fromhex("0080 0002 80020000 00C8 0000 FFFF FFFF FFFF FFFF 00000000")),
            ("dlog", f"{size}, window_id = 129, layer = 0, max_width = 640, max_height = 480, standard_width = 600, "
                     f"standard_height = 400, window_user = 5, default_button = 900",
             pane(1, 2, 3) + DEFAULT_VIEW
             + bytes.fromhex("0081 0000 00000000 0000 0000 0280 01E0 0258 0190 00000005  00000384 FFFFFFFF")),
            ("edit", f'{size}, text = "12", traits = 130, max_chars = 6, edit_attributes = 0xC0, key_filter = 1',
             pane(1, 2, 3) + bytes.fromhex("02 3132 0082 0006 C0 01")),
        ]
        for class_id, fields, record in cases:
            with self.subTest(class_id=class_id):
                separator = ", " if fields else ""
                self.assertEqual(one_object(f"class = '{class_id}'{separator}{fields}"), class_id.encode() + record)

    def test_classes_of_the_program_name_their_base_and_give_their_data(self):
        cases = [
            ('base = "none", data = hex "AB"', bytes.fromhex("AB")),
            ('base = "pane", id = 1, width = 2, height = 3', pane(1, 2, 3)),
            ('base = "view", id = 1, width = 2, height = 3, data = hex "CD"', pane(1, 2, 3) + DEFAULT_VIEW + b"\xCD"),
            ('base = "control", id = 1, width = 2, height = 3, value = 1',
             pane(1, 2, 3) + bytes.fromhex("00000000 00000001 00000000 00000000")),
        ]
        for fields, record in cases:
            with self.subTest(fields=fields):
                self.assertEqual(one_object(f"class = 'Mine', {fields}"), b"Mine" + record)

    def test_nesting_up_to_the_readers_limit(self):
        def nested(levels):
            text = "object = { class = 'pane', width = 1, height = 1 }"
            for _ in range(levels):
                text = f"object = {{ class = 'view', width = 1, height = 1, sub = {{ {text} }} }}"
            return text
        self.assertEqual(layout(nested(31)).count(b"begs"), 31)
        self.assertCompileError("resource 'PPob' (1) {\n" + nested(32) + "}", 2, "more than 32 levels")

    def test_faults(self):
        cases = [
            ("object =\n { width = 1 }", 2, "needs its class ID"),
            ("object = { class =\n 'null' }", 2, "class 'null' makes no object"),
            ("object =\n { class = 'capt', width = 1 }", 2, "field 'height' is missing"),
            ("object = { class = 'capt', width = 1, height = 1,\n picture = 3 }", 2, "unknown field 'picture'"),
            ("object =\n { class = 'Mine', id = 3 }", 2, "not a framework class"),
            ("object = { class = 'Mine', base =\n \"window\" }", 2, "unknown base 'window'"),
            ("object = { class = 'pane', width = 1, height = 1, bindings =\n \"up\" }", 2, "unknown edge 'up'"),
            ("object = { class = 'pane', width = 1, height =\n 40000 }", 2, "from -32768 to 32767, not 40000"),
            ("object = { class = 'pane', width = 1, height = 1, visible =\n 2 }", 2, "from 0 to 1, not 2"),
            ("object = { class = 'popm', width = 1, height = 1, menu = 1, title_justification =\n -2 }", 2,
             "from -1 to 254"),
            ("object =\n { class = 'popm', width = 1, height = 1 }", 2, "field 'menu' is missing"),
            ("object = { class = 'view', width = 1, height = 1, sub =\n 3 }", 2, "must be a braced list"),
            ("\n picture = 3", 2, "unknown layout item 'picture'"),
            ("\n 'view'", 2, "holds object, comment and user items"),
        ]
        for body, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(f"resource 'PPob' (1) {{{body} }}", line, fragment)


class PaneIDLists(CompileErrorChecks, unittest.TestCase):
    def test_count_then_ids_numbers_or_codes(self):
        self.assertEqual(data_of("resource 'RidL' (5) { 900, 'Main', -5 }", b"RidL", 5),
                         bytes.fromhex("0003 00000384 4D61696E FFFFFFFB"))
        self.assertEqual(data_of("resource 'RidL' (5) { }", b"RidL", 5), bytes.fromhex("0000"))

    def test_faults(self):
        self.assertCompileError("resource 'RidL' (5) { 1,\n \"two\" }", 2, "a pane ID must be a number")
        self.assertCompileError("resource 'RidL' (5) { 1,\n 0x100000000 }", 2, "a pane ID must be from")


class Menus(CompileErrorChecks, unittest.TestCase):
    def test_header_enable_flags_and_items(self):
        data = data_of("resource 'MENU' (300) { id = 300, title = \"Sizes\", items = { \"9\", "
                       "{ text = \"12\", enabled = 0, key = \"T\" }, \"14\" } }", b"MENU", 300)
        self.assertEqual(data, bytes.fromhex("012C 0000 0000 0000 0000 0000000B 05 53697A6573"
                                             "01 39 00000000  02 3132 00540000  02 3134 00000000  00"))

    def test_items_past_the_enable_flags_stay_enabled(self):
        items = ", ".join(f'"{n}"' for n in range(1, 34))
        data = data_of(f"resource 'MENU' (1) {{ id = 1, items = {{ {items} }} }}", b"MENU", 1)
        self.assertEqual(data[10:14], bytes.fromhex("FFFFFFFF"))
        self.assertEqual(data[-1:], b"\0")

    def test_faults(self):
        cases = [
            ("resource 'MENU' (1)\n { items = { } }", 2, "field 'id' is missing"),
            ("resource 'MENU' (1) { id = 1, items = {\n \"\" } }", 2, "item 1 has an empty text"),
            ("resource 'MENU' (1) { id = 1, items = { \"a\",\n { enabled = 0 } } }", 2, "field 'text' is missing"),
            ("resource 'MENU' (1) { id = 1, items = { { text = \"a\", key =\n \"ab\" } } }", 2,
             "the key of item 1 is 2 bytes long"),
            ("resource 'MENU' (1) { id = 1, items = { "
             + ", ".join('"x"' for _ in range(31)) + ",\n { text = \"y\", enabled = 0 } } }", 2,
             "only items 1 to 31 can be disabled"),
        ]
        for text, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(text, line, fragment)


if __name__ == "__main__":
    unittest.main()
