"""The city-list text written from the populated places table: one folder per
country, the places under it, in the converter's fixed columns."""

import unittest

import make_city_list as mcl


def row(name, country, lat, lon, january, july):
    return {"name_ascii": name, "country": country, "latitude_deg": lat, "longitude_deg_east": lon,
            "utc_offset_hours_2025_01_15": january, "utc_offset_hours_2025_07_15": july}


class CityList(unittest.TestCase):
    def test_folders_and_places_sorted_with_the_standard_offset(self):
        lines = mcl.city_lines([
            row("zwolle", "Netherlands", "52.52", "6.1", "1", "2"),
            row("Adelaide", "Australia", "-34.935", "138.6", "10.5", "9.5"),
            row("Amsterdam", "Netherlands", "52.35", "4.916667", "1", "2"),
        ])
        self.assertEqual([line[:32].rstrip() for line in lines],
                         ["Australia", "    Adelaide", "Netherlands", "    Amsterdam", "    zwolle"])
        for line in lines:
            self.assertEqual(len(line), 76)
        # A folder's numbers are all 0; the smaller offset is the standard one.
        self.assertEqual(lines[0][34:].split(), ["0", "0", "0", "0"])
        self.assertEqual(lines[1][34:44].strip(), "-34.935")
        self.assertEqual(lines[1][49:61].strip(), "138.6")
        self.assertEqual(lines[1][62:69].strip(), "9.5")
        self.assertEqual(lines[3][62:69].strip(), "1")
        self.assertEqual(lines[3][70:76].strip(), "0")

    def test_names_are_plain_ascii_of_at_most_25_characters(self):
        self.assertEqual(mcl.ascii_name("Utqiaġvik"), "Utqiagvik")
        self.assertEqual(mcl.ascii_name("Svalbard and Jan Mayen Islands"), "Svalbard and Jan Mayen Is")
        self.assertEqual(mcl.ascii_name("  São  Tomé "), "Sao Tome")


if __name__ == "__main__":
    unittest.main()
