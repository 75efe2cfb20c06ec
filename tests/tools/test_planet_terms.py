"""The term index and terms files made from VSOP87D.

Expected positions: the authors' check file of VSOP87 (Bretagnon & Francou
1988, CDS catalogue VI/81, vsop87.chk), version D entries, as copied into
data/vsop87/vsop87d_check.csv; it prints 10 decimals.
"""

import csv
import math
import os
import struct
import tempfile
import unittest

import make_planet_terms as mpt

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "vsop87")
TABLE = os.path.join(SOURCE, "vsop87d_terms.csv")
CHECK = os.path.join(SOURCE, "vsop87d_check.csv")
# Records per file in the catalogue's ReadMe: the terms and one header
# record per series.
RECORDS = {"Mercury": 6845, "Venus": 1700, "Earth": 2442, "Mars": 5501,
           "Jupiter": 3501, "Saturn": 5777, "Uranus": 4005, "Neptune": 1946}


def entries(index, slot):
    return [struct.unpack_from("<hh", index, 72 * slot + 4 * e) for e in range(18)]


def term(terms, i):
    return struct.unpack_from(">3d", terms, 24 * i)


def evaluate(index, terms, slot, coordinate, t):
    """Sums the series of one coordinate as the run-time planets do."""
    total, factor = 0.0, 1.0
    for power in range(6):
        first, count = entries(index, slot)[6 * coordinate + power]
        total += factor * sum(a * math.cos(b + c * t)
                              for a, b, c in (term(terms, i) for i in range(first, first + count)))
        factor *= t
    return total


class PlanetTermFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.index, cls.terms = mpt.lay_out(mpt.read_series(TABLE))

    def test_layout_of_index_and_terms(self):
        self.assertEqual(len(self.index), 9 * 72)
        self.assertEqual(self.index[:72], bytes(72), "slot 0 is unused")
        self.assertEqual(len(self.terms), 24 * 31577)
        next_term = 0
        for slot, body in enumerate(mpt.BODIES, start=1):
            series = entries(self.index, slot)
            self.assertEqual(series[0][0], next_term, f"{body} starts after the body before it")
            for first, count in series:
                self.assertEqual(first, next_term, f"{body}: series lie one after another")
                next_term += count
            headers = sum(1 for _, count in series if count > 0)
            self.assertEqual(sum(count for _, count in series) + headers, RECORDS[body], body)
        # The first term of Mercury's L0 as printed in VSOP87D.mer.
        self.assertEqual(term(self.terms, 0), (4.40250710144, 0.0, 0.0))

    def test_summing_every_term_reproduces_the_check_file(self):
        with open(CHECK, newline="") as source:
            rows = list(csv.DictReader(source))
        self.assertEqual(len(rows), 80)
        for row in rows:
            slot = mpt.BODIES.index(row["planet"]) + 1
            t = (float(row["jd_tdb"]) - 2451545.0) / 365250.0
            longitude = evaluate(self.index, self.terms, slot, 0, t) % (2 * math.pi)
            latitude = evaluate(self.index, self.terms, slot, 1, t)
            radius = evaluate(self.index, self.terms, slot, 2, t)
            with self.subTest(planet=row["planet"], jd=row["jd_tdb"]):
                self.assertAlmostEqual(longitude, float(row["L_rad"]), delta=2e-10)
                self.assertAlmostEqual(latitude, float(row["B_rad"]), delta=2e-10)
                self.assertAlmostEqual(radius, float(row["R_au"]), delta=2e-10)

    def test_damaged_tables_are_refused_with_their_line(self):
        header = "planet,coordinate,power,rank,A,B,C\n"
        good = "Mercury,L,0,1,1.0,0.0,0.0\n"
        cases = [
            ("wrong header", "name,x\n" + good, "line 1"),
            ("unknown body", header + "Vulcan,L,0,1,1,0,0\n", "line 2: unknown body"),
            ("unknown coordinate", header + "Mercury,X,0,1,1,0,0\n", "line 2: unknown coordinate"),
            ("power out of range", header + "Mercury,L,6,1,1,0,0\n", "line 2: power"),
            ("missing column", header + "Mercury,L,0,1,1,0\n", "line 2: 6 columns"),
            ("not a number", header + "Mercury,L,0,1,1,zero,0\n", "line 2: A, B or C"),
            ("not finite", header + "Mercury,L,0,1,inf,0,0\n", "line 2: A, B or C is not finite"),
            ("rank skipped", header + good + "Mercury,L,0,3,1,0,0\n", "line 3: rank 3"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for name, text, message in cases:
                path = os.path.join(folder, "table.csv")
                with open(path, "w") as target:
                    target.write(text)
                with self.subTest(name), self.assertRaises(mpt.TermError) as caught:
                    mpt.read_series(path)
                self.assertIn(message, str(caught.exception))

    def test_too_many_terms_for_sixteen_bit_indexes(self):
        series = {("Mercury", 0, 0): [(1.0, 0.0, 0.0)] * 32768}
        with self.assertRaises(mpt.TermError):
            mpt.lay_out(series)

    def test_command_writes_both_files(self):
        with tempfile.TemporaryDirectory() as folder:
            index, terms = os.path.join(folder, "i"), os.path.join(folder, "t")
            self.assertEqual(mpt.main([TABLE, "--index", index, "--terms", terms]), 0)
            with open(index, "rb") as a, open(terms, "rb") as b:
                self.assertEqual((a.read(), b.read()), (self.index, self.terms))


if __name__ == "__main__":
    unittest.main()
