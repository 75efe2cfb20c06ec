"""The constellation resources made from the public tables.

Expected constellations: the lookup table of Roman (1987, PASP 99, 695; CDS
catalogue VI/42), as copied into
data/constellations/constellation_lookup_b1875_roman1987.csv. It names
Serpens once; its head lies west of 255 degrees and its tail east of it.
"""

import copy
import csv
import math
import os
import struct
import tempfile
import unittest

import make_constellation_data as mcd
import rescomp

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "constellations")


def read_roman():
    with open(os.path.join(SOURCE, "constellation_lookup_b1875_roman1987.csv"), newline="") as f:
        rows = list(csv.reader(f))[1:]
    return [(float(a), float(b), float(c), d) for a, b, c, d in rows]


ROMAN = read_roman()


def roman(ra, dec):
    for low, high, dec_low, abbr in ROMAN:
        if dec >= dec_low and low <= ra < high:
            if abbr == "Ser":
                return "Ser1" if ra < 255.0 else "Ser2"
            return abbr
    return None


def load():
    names = mcd.read_names(os.path.join(SOURCE, "constellation_names.csv"))
    polygons = mcd.read_boundaries(os.path.join(SOURCE, "constellation_boundaries_b1875.csv"))
    lines = mcd.read_lines(os.path.join(SOURCE, "constellation_lines_j2000.csv"))
    return names, polygons, lines


class ConstellationResourcesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.names, cls.polygons, cls.lines = load()
        cls.numbers = {abbr: n for n, (abbr, _, _) in enumerate(cls.names)}
        cls.resources = mcd.build_resources(cls.names, cls.polygons, cls.lines)
        cls.tiling = mcd.SkyTiling(cls.polygons, cls.numbers)

    def record(self, n):
        return self.resources[1][104 * n:104 * (n + 1)]

    def polygon(self, n):
        offset = struct.unpack_from(">i", self.record(n), 0)[0]
        count = struct.unpack_from(">i", self.resources[0], offset)[0]
        return [struct.unpack_from(">3i", self.resources[0], offset + 4 + 12 * i)
                for i in range(count)]

    def test_numbering_is_alphabetical_with_serpens_twice(self):
        abbreviations = [abbr for abbr, _, _ in self.names]
        self.assertEqual(len(abbreviations), 89)
        for n, abbr in {0: "And", 30: "Cyg", 39: "Her", 57: "Oct", 59: "Ori", 61: "Peg",
                        65: "Psc", 71: "Sgr", 75: "Ser1", 76: "Ser2", 83: "UMa", 84: "UMi",
                        88: "Vul"}.items():
            self.assertEqual(abbreviations[n], abbr)
        self.assertEqual(self.names[75][1:], ("Serpens Caput", "Serpent’s Head"))

    def test_resource_sizes(self):
        self.assertEqual(len(self.resources[1]), 89 * 104)
        self.assertEqual(len(self.resources[2]), 60 * 45 * 6)
        self.assertEqual(self.resources[3], self.resources[4])

    def test_every_patch_of_the_sky_agrees_with_romans_table(self):
        disagreements = [(ra1, dec1, abbr) for ra1, ra2, dec1, dec2, abbr in self.tiling.patches()
                         if roman((ra1 + ra2) / 2, (dec1 + dec2) / 2) != abbr]
        self.assertEqual(disagreements, [])

    def test_grid_cells_list_every_constellation_found_in_them(self):
        grid = self.resources[2]
        for column in range(60):
            for row in range(45):
                tests, *candidates = struct.unpack_from(">h4B", grid, 6 * (45 * column + row))
                self.assertIn(tests, range(4))
                listed = candidates[:tests + 1]
                self.assertTrue(all(c < 89 for c in listed))
                self.assertTrue(all(c == 255 for c in candidates[tests + 1:]))
                found = {self.numbers[roman(6 * column + 6 * (i + 0.37) / 8,
                                            90 - 4 * row - 4 * (j + 0.43) / 8)]
                         for i in range(8) for j in range(8)}
                self.assertLessEqual(found, set(listed), f"column {column}, row {row}")

    def test_records_point_at_their_polygons_and_lines(self):
        for n, (abbr, _, _) in enumerate(self.names):
            corners = self.polygons[abbr]
            self.assertEqual(len(self.polygon(n)), len(corners), abbr)
            line_offset = struct.unpack_from(">i", self.record(n), 4)[0]
            points = struct.unpack_from(">i", self.resources[3], line_offset)[0]
            self.assertEqual(points, 2 * len(self.lines.get(abbr, [])), abbr)
            self.assertEqual(points % 2, 0)
            x, y, z = struct.unpack_from(">3i", self.record(n), 76)
            self.assertAlmostEqual((x * x + y * y + z * z) ** 0.5 / mcd.UNIT, 1.0, places=6)
        zodiac = [abbr for n, (abbr, _, _) in enumerate(self.names) if self.record(n)[102]]
        self.assertEqual(sorted(zodiac), sorted(mcd.ZODIAC))

    def test_serpens_lines_go_to_their_own_part(self):
        for part, west in (("Ser1", True), ("Ser2", False)):
            self.assertTrue(self.lines[part])
            for start, end in self.lines[part]:
                self.assertEqual(start[0] < 255.0, west, part)

    def test_polygons_around_the_poles_run_eastward(self):
        self.assertLess(mcd.winding(self.polygons["UMi"]), 0)   # the table's runs west
        for abbr in ("UMi", "Oct"):
            stored = [(math.degrees(math.atan2(y, x)) % 360.0, 0.0, None)
                      for x, y, z in self.polygon(self.numbers[abbr])]
            self.assertAlmostEqual(mcd.winding(stored), 360.0, places=3, msg=abbr)

    def test_resource_source_compiles(self):
        text = mcd.resource_source(self.resources, self.names)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "constellations.r")
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)
            compiled = {(r.type_code, r.res_id): r.data for r in rescomp.compile_files([path])}
        for res_id in range(5):
            self.assertEqual(compiled[(b"CoD2", res_id)], self.resources[res_id])
        names = compiled[(b"STR#", 9500)]
        self.assertEqual(struct.unpack_from(">H", names)[0], 178)
        self.assertIn(b"\x0dSerpens Cauda", names)


class ProgramBoundaryTestTest(unittest.TestCase):
    """The tool's copy of the program's boundary test, on the cases that
    tests/layers/constellation_data_test.cpp gives the program itself."""

    def test_arc_end_on_the_equator_still_crosses(self):
        p = (-1105732573, 1822233902, 261734739)
        a = (-1114057087, 1835909263, 0)
        b = (-663608942, 2042378316, 0)
        self.assertEqual(mcd.edge_crossing(p, a, b), -1)
        self.assertEqual(mcd.edge_crossing(p, b, a), 1)

    def test_polar_cap_run_eastward_holds_the_pole(self):
        cap = [mcd.fixed_vector(ra, 80) for ra in (0, 90, 180, 270)]
        self.assertTrue(mcd.program_says_inside(mcd.fixed_vector(45, 85), cap, "UMi"))
        self.assertFalse(mcd.program_says_inside(mcd.fixed_vector(45, 75), cap, "UMi"))

    def test_polar_rectangle_leaves_out_the_pole(self):
        corners = [mcd.fixed_vector(ra, dec)
                   for ra, dec in ((120, 80), (217.5, 80), (217.5, 86.5), (120, 86.5))]
        for ra, dec, inside in ((170, 83, True), (0, 90, False), (217.52, 89.83, False),
                                (170, 89.9, False)):
            self.assertEqual(mcd.program_says_inside(mcd.fixed_vector(ra, dec), corners, "Cam"),
                             inside, (ra, dec))


class FaultsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.names, cls.polygons, cls.lines = load()

    def refused(self, polygons):
        with self.assertRaises(mcd.DataError) as caught:
            mcd.build_resources(self.names, polygons, self.lines)
        return str(caught.exception)

    def test_a_missing_area_is_refused(self):
        polygons = copy.deepcopy(self.polygons)
        del polygons["Cru"]
        self.assertIn("no boundary for Cru", self.refused(polygons))

    def test_a_gap_or_overlap_in_the_sky_is_refused(self):
        polygons = copy.deepcopy(self.polygons)
        polygons["Cru"] = copy.deepcopy(polygons["Mus"])
        message = self.refused(polygons)
        self.assertTrue("both" in message or "no constellation holds" in message, message)

    def test_an_edge_of_neither_kind_is_refused(self):
        polygons = copy.deepcopy(self.polygons)
        ra, dec, line = polygons["Ori"][3]
        polygons["Ori"][3] = (ra + 0.5, dec + 0.5, line)
        message = self.refused(polygons)
        self.assertIn("Ori", message)
        self.assertIn(f"and {line}", message)

    def test_a_cell_of_five_constellations_is_refused(self):
        tiling = mcd.SkyTiling(self.polygons, {})
        numbers = {abbr: n for n, (abbr, _, _) in enumerate(self.names)}
        # Cut one cell into five made-up areas.
        tiling.labels = [list(strip) for strip in tiling.labels]
        inside = [i for i, (a, b) in enumerate(zip(tiling.ras, tiling.ras[1:])) if 90 <= a and b <= 96]
        self.assertGreaterEqual(len(inside), 5)
        for k, i in enumerate(inside):
            tiling.labels[i] = [self.names[k % 5][0]] * len(tiling.labels[i])
        with self.assertRaises(mcd.DataError) as caught:
            mcd.build_grid(tiling, numbers, {})
        self.assertIn("at most 4", str(caught.exception))

    def test_table_with_a_wrong_header_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "names.csv")
            with open(path, "w") as out:
                out.write("id,name\nAnd,Andromeda\n")
            with self.assertRaises(mcd.DataError) as caught:
                mcd.read_names(path)
        self.assertIn("line 1", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
