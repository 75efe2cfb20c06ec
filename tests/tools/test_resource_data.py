"""The data folder's resources hold what the program reads from them."""

import glob
import os
import struct
import unittest

import rescomp
from rescomp_support import SOURCE_ROOT


def compile_data():
    sources = sorted(glob.glob(os.path.join(SOURCE_ROOT, "data", "resources", "*.r")))
    return {(r.type_code, r.res_id): r.data for r in rescomp.compile_files(sources)}


def string_list(data):
    (count,) = struct.unpack_from(">H", data)
    items, at = [], 2
    for _ in range(count):
        items.append(data[at + 1:at + 1 + data[at]])
        at += 1 + data[at]
    return items


def alert(data):
    count, default, cancel = struct.unpack_from(">3H", data)
    at = 6 + 1 + data[6]
    (length,) = struct.unpack_from(">H", data, at)
    message = data[at + 2:at + 2 + length]
    at += 2 + length
    buttons = []
    for _ in range(count):
        buttons.append(data[at + 1:at + 1 + data[at]])
        at += 1 + data[at]
    return {"default": default, "cancel": cancel, "message": message, "buttons": buttons}


class ResourceData(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.resources = compile_data()

    def test_every_string_the_program_reads_has_text(self):
        needed = {2200: (3, 6, 7, 8), 10053: (22, 23, 24, 25), 10030: (7, 26),
                  151: (1,), 11000: (1,), 11001: (1,), 200: (1,)}
        for list_id, items in needed.items():
            strings = string_list(self.resources[(b"STR#", list_id)])
            for item in items:
                with self.subTest(list=list_id, item=item):
                    self.assertGreaterEqual(len(strings), item)
                    self.assertTrue(strings[item - 1])

    def test_alerts_have_the_items_their_callers_expect(self):
        for alert_id in (128, 201, 202, 251, 252):
            with self.subTest(alert=alert_id):
                self.assertIn((b"ALRT", alert_id), self.resources)
        for alert_id in (201, 202):
            save = alert(self.resources[(b"ALRT", alert_id)])
            self.assertEqual(save["buttons"], [b"Save", b"Cancel", b"Don't Save"])
            self.assertEqual((save["default"], save["cancel"]), (1, 2))
            self.assertIn(b"^1", save["message"])
        for alert_id in (251, 252):
            report = alert(self.resources[(b"ALRT", alert_id)])
            for parameter in (b"^0", b"^1", b"^2"):
                self.assertIn(parameter, report["message"])

    def test_sky_palette_fits_beside_the_system_colours(self):
        data = self.resources[(b"clut", 1012)]
        (count,) = struct.unpack_from(">H", data)
        self.assertLessEqual(count, 236)
        self.assertEqual(len(data), 16 + 16 * count)
        colours = [struct.unpack_from(">3H", data, 16 + 16 * k) for k in range(count)]
        self.assertEqual(len(set(colours)), count, "a colour is listed twice")
        # Star dots are drawn in these greys; at 8 bits each must be in the palette.
        for level in range(25):
            self.assertIn((level * 0xFFFF // 24,) * 3, colours)


if __name__ == "__main__":
    unittest.main()
