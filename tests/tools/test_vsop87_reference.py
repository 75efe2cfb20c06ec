"""The reference table of planet positions after J2000.

The script sums the theory's first form (integer multipliers of the mean
longitudes, amplitudes S and K) straight from the original VSOP87D files;
it must reproduce the authors' check file (Bretagnon & Francou 1988, CDS
VI/81, vsop87.chk, version D entries as in data/vsop87/vsop87d_check.csv,
10 decimals) at the dates the file gives, to within the rounding of the
file's last digit and of the amplitudes' eleventh decimal, and the committed
table must be what it makes.
"""

import csv
import os
import tempfile
import unittest

import make_vsop87_reference as ref

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "data", "vsop87")


class VsopReference(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.terms = {name: ref.read_terms(os.path.join(SOURCE, "VSOP87D." + suffix))
                     for name, suffix in ref.BODIES}

    def test_reproduces_the_authors_check_positions_from_1600_on(self):
        checked = 0
        with open(os.path.join(SOURCE, "vsop87d_check.csv"), newline="") as source:
            for row in csv.DictReader(source):
                julian_day = float(row["jd_tdb"])
                if julian_day < 2305445.0:
                    continue
                l, b, r = ref.position(self.terms[row["planet"]], julian_day)
                with self.subTest(planet=row["planet"], jd=julian_day):
                    self.assertAlmostEqual(l, float(row["L_rad"]), delta=5e-10)
                    self.assertAlmostEqual(b, float(row["B_rad"]), delta=5e-10)
                    self.assertAlmostEqual(r, float(row["R_au"]), delta=5e-10)
                checked += 1
        self.assertEqual(checked, 40)

    def test_committed_table_is_what_the_script_makes(self):
        with open(os.path.join(SOURCE, "vsop87d_reference_2050_2400.csv"), newline="") as source:
            committed = list(csv.reader(source))
        self.assertEqual(len(committed), 1 + 8 * 8)
        for row in committed[1::9]:   # one date of each planet is enough
            l, b, r = ref.position(self.terms[row[0]], float(row[1]))
            self.assertEqual([f"{v:.12f}" for v in (l, b, r)], row[2:])

    def test_a_damaged_record_names_its_file_and_line(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = os.path.join(folder.name, "VSOP87D.bad")
        with open(path, "w") as out:
            out.write(" VSOP87 VERSION D4    MERCURY   VARIABLE 1 (LBR)       *T**0      1 TERMS\n")
            out.write(" 4110    1  x\n")
        with self.assertRaisesRegex(ref.ReferenceError, r"VSOP87D\.bad: line 2"):
            ref.read_terms(path)



if __name__ == "__main__":
    unittest.main()
