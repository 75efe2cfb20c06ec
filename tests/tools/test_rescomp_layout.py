"""The resource-file layout: exact offsets, reading back, and its limits."""

import struct
import unittest

import rescomp
from rescomp import reader
from rescomp.compiler import Resource

SAMPLE = [
    Resource(b"abcd", -5, b"xyz", b""),
    Resource(b"STR ", 2, b""),
    Resource(b"STR ", 1, b"\x01a", b"One"),
]


def words(image, offset, layout):
    return struct.unpack_from(">" + layout, image, offset)


class Layout(unittest.TestCase):
    def test_offsets_of_header_data_and_map(self):
        image = rescomp.build(SAMPLE)
        # Types in code order, ids in order: 'STR ' 1 (6 bytes), 'STR ' 2 (4), 'abcd' -5 (7).
        data_length, map_length = 17, 28 + 2 + 2 * 8 + 3 * 12 + 5
        header = (256, 256 + data_length, data_length, map_length)
        self.assertEqual(words(image, 0, "4I"), header)
        self.assertEqual(image[16:256], bytes(240))
        self.assertEqual(len(image), 256 + data_length + map_length)
        self.assertEqual(image[256:256 + data_length],
                         b"\0\0\0\x02\x01a" + b"\0\0\0\0" + b"\0\0\0\x03xyz")

        at = 256 + data_length
        self.assertEqual(words(image, at, "4I"), header)
        self.assertEqual(words(image, at + 16, "IhhHH"), (0, 0, 0, 28, 82))
        types = at + 28
        self.assertEqual(words(image, types, "h"), (1,))
        self.assertEqual(words(image, types + 2, "4shH"), (b"STR ", 1, 18))
        self.assertEqual(words(image, types + 10, "4shH"), (b"abcd", 0, 18 + 24))
        references = [words(image, types + 18 + 12 * n, "hhBHBI") for n in range(3)]
        #              id, name offset, attributes, data offset (3 bytes), handle
        self.assertEqual(references, [(1, 0, 0, 0, 0, 0), (2, -1, 0, 0, 6, 0), (-5, 4, 0, 0, 10, 0)])
        self.assertEqual(image[at + 82:], b"\x03One" + b"\x00")

    def test_reading_back_gives_the_same_resources(self):
        resources = SAMPLE + [Resource(b"DATA", n, bytes([n]) * n, b"n%d" % n) for n in range(1, 40)]
        found = reader.read(rescomp.build(resources))
        summary = sorted((r.type_code, r.res_id, r.name, r.data) for r in found)
        self.assertEqual(summary, sorted((r.type_code, r.res_id, r.name, r.data) for r in resources))

    def test_an_empty_file_has_a_type_count_of_minus_one(self):
        image = rescomp.build([])
        self.assertEqual(words(image, 0, "4I"), (256, 256, 0, 30))
        self.assertEqual(words(image, 256 + 28, "h"), (-1,))
        self.assertEqual(reader.read(image), [])

    def test_the_order_of_declarations_does_not_change_the_file(self):
        self.assertEqual(rescomp.build(SAMPLE), rescomp.build(list(reversed(SAMPLE))))


class Limits(unittest.TestCase):
    def test_data_beyond_three_byte_offsets_is_refused(self):
        big = Resource(b"DATA", 1, bytes((1 << 24) - 4), where=rescomp.Where("big.r", 3))
        rescomp.build([big])        # exactly fills the reach of the offsets
        with self.assertRaises(rescomp.CompileError) as caught:
            rescomp.build([big, Resource(b"DATA", 2, b"", where=rescomp.Where("big.r", 9))])
        self.assertTrue(str(caught.exception).startswith("big.r:9: "))

    def test_a_map_beyond_16_bit_offsets_is_refused(self):
        named = [Resource(b"DATA", n, b"", b"n" * 255) for n in range(130)]
        with self.assertRaises(rescomp.CompileError):
            rescomp.build(named)


if __name__ == "__main__":
    unittest.main()
