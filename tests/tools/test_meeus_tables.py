"""The C++ tables made from the Meeus tables in data/meeus/.

Expected values: Meeus, Astronomical Algorithms, 2nd ed. (1998), Table 31.A
(Mercury) and Table 31.B (Earth), Table 37.A rows 1 and 43, Tables 47.A and
47.B first rows, as copied into data/meeus/.
"""

import os
import shutil
import tempfile
import unittest

import make_meeus_tables as mmt

MEEUS = os.path.join(os.path.dirname(__file__), "..", "..", "data", "meeus")


class MeeusTables(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.planets, cls.pluto, cls.distance, cls.latitude = mmt.read_tables(MEEUS)
        cls.source = mmt.source_text(cls.planets, cls.pluto, cls.distance, cls.latitude)

    def test_planet_coefficients_in_stored_order(self):
        self.assertEqual(len(self.planets), 8)
        mercury = self.planets[0]
        self.assertEqual(len(mercury), 39)
        self.assertEqual(mercury[0:3], ["0.38709831", "0", "0"])
        self.assertEqual(mercury[3:7], ["0.20563175", "0.000020407", "-0.0000000283", "-0.00000000018"])
        # L of date, L J2000, then i, node and perihelion, each of date and J2000.
        self.assertEqual(mercury[7:11], ["252.250906", "149474.0722491", "0.0003035", "0.000000018"])
        self.assertEqual(mercury[11:15], ["252.250906", "149472.6746358", "-0.00000536", "0.000000002"])
        self.assertEqual(mercury[35:39], ["77.456119", "0.1588643", "-0.00001342", "-0.000000007"])
        earth = self.planets[2]
        self.assertEqual(earth[15:19], ["0", "0", "0", "0"], "the Earth's inclination of date")
        self.assertEqual(earth[23:27], ["0", "0", "0", "0"], "the Earth's node of date")
        self.assertEqual(earth[27:31], ["174.873176", "-0.2410908", "0.00004262", "0.000000001"])

    def test_series_rows_as_in_the_tables(self):
        self.assertEqual(len(self.pluto), 43)
        self.assertEqual(self.pluto[0], ([0, 0, 1], [-19799805, 19850055, -5452852, -14974862,
                                                     66865439, 68951812]))
        self.assertEqual(self.pluto[42], ([3, 0, 0], [0, 0, 1, 0, 10, 3]))
        self.assertEqual((len(self.distance), len(self.latitude)), (60, 60))
        self.assertEqual(self.distance[0], ([0, 0, 1, 0], [6288774, -20905355]))
        self.assertEqual(self.latitude[0], ([0, 0, 0, 1], [5128122]))

    def test_source_keeps_the_decimal_text(self):
        self.assertIn("{0.38709831, 0, 0}, {0.20563175, 0.000020407, -0.0000000283, -0.00000000018}",
                      self.source)
        self.assertIn("{{0, 0, 1}, {-19799805, 19850055}, {-5452852, -14974862}, "
                      "{66865439, 68951812}},", self.source)
        self.assertIn("{{2, 0, -1, -2}, 0, 8752},", self.source)
        self.assertEqual(self.source.count("\n    {{"), 8 + 43 + 60 + 60)


class RefusedTables(unittest.TestCase):
    """A copy of the tables with one file changed is refused, naming the file
    and the line."""

    def copy_tables(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        for name in os.listdir(MEEUS):
            shutil.copy(os.path.join(MEEUS, name), folder)
        return folder

    def changed(self, name, old, new):
        """A copy of the tables with the first old text of file name replaced."""
        folder = self.copy_tables()
        path = os.path.join(folder, name)
        with open(path) as source:
            text = source.read()
        self.assertIn(old, text)
        with open(path, "w") as target:
            target.write(text.replace(old, new, 1))
        return folder

    def test_each_fault_is_named(self):
        cases = [
            (mmt.PLUTO_TERMS, "2,0,0,2,897144", "2,0,0,2,897144.5",
             "line 3: '897144.5' is not an integer"),
            (mmt.PLUTO_TERMS, "\n3,0,0,3,", "\n4,0,0,3,", "line 4: row 4 follows row 2"),
            (mmt.PLUTO_TERMS, "\n5,0,0,5,", "\n5,0,1,5,", "row 5: the first 6 terms may use P only"),
            (mmt.PLUTO_TERMS, "\n13,0,2,-1,", "\n13,1,2,-1,", "row 13: the first 14 terms may not use J"),
            (mmt.LUNAR_DISTANCE_TERMS, "row,D,", "row,Dee,", "line 1: header"),
            (mmt.LUNAR_LATITUDE_TERMS, "1,0,0,0,1,5128122", "1,0,0,0,1", "line 2: 5 columns instead of 6"),
            (mmt.LUNAR_DISTANCE_TERMS, "1,0,0,1,0,6288774", "1,0,0,1,40000,6288774",
             "line 2: 40000 does not fit"),
            (mmt.ELEMENTS_OF_DATE, "Venus,a,au,0.72332982", "Venus,a,au,x0.72332982",
             "is not a number"),
            (mmt.ELEMENTS_OF_DATE, "Mars,a,au,1.523679342,0,0,0", "Mars,a,au,1.523679342,0,0,1e-9",
             "Mars a has a cubic term"),
            (mmt.ELEMENTS_J2000, "Uranus,pi,", "Pluto,pi,", "unknown planet 'Pluto'"),
            (mmt.ELEMENTS_J2000, "Neptune,Omega,", "Neptune,i,", "Neptune i given twice"),
            (mmt.ELEMENTS_OF_DATE, "Venus,Omega,", "Venus,Omega2,", "unknown element 'Omega2'"),
            (mmt.ELEMENTS_J2000, "Jupiter,Omega,deg,100.464407,0.1767232,0.000907,-0.000007272\n", "",
             "no row for Jupiter Omega"),
        ]
        for name, old, new, message in cases:
            with self.subTest(message=message):
                folder = self.changed(name, old, new)
                with self.assertRaises(mmt.TableError) as raised:
                    mmt.read_tables(folder)
                self.assertIn(name, str(raised.exception))
                self.assertIn(message, str(raised.exception))

    def test_short_table_is_refused(self):
        folder = self.copy_tables()
        path = os.path.join(folder, mmt.LUNAR_LATITUDE_TERMS)
        with open(path) as source:
            lines = source.readlines()
        with open(path, "w") as target:
            target.writelines(lines[:-1])
        with self.assertRaisesRegex(mmt.TableError, "59 rows instead of 60"):
            mmt.read_tables(folder)

    def test_command_line_reports_and_fails(self):
        folder = self.changed(mmt.PLUTO_TERMS, "row,J,", "row,K,")
        output = os.path.join(folder, "out.cpp")
        self.assertEqual(mmt.main(["--meeus", folder, "-o", output]), 1)
        self.assertFalse(os.path.exists(output))


if __name__ == "__main__":
    unittest.main()
