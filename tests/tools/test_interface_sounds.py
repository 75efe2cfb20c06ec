"""The interface sounds: each starts and ends in silence, so that it never
clicks, and stays short and within its loudness; a set made with --only
holds just the sounds named, and an unknown id is refused."""

import os
import tempfile
import unittest

import make_interface_sounds as mis


class InterfaceSounds(unittest.TestCase):
    def test_each_sound_fades_in_and_out_within_its_loudness(self):
        ceiling = round(mis.LOUDNESS * 32767)
        for sound_id, (_, notes) in mis.SOUNDS.items():
            samples = mis.samples_of(notes)
            self.assertLess(abs(samples[0]), ceiling // 50, sound_id)
            self.assertLess(abs(samples[-1]), ceiling // 50, sound_id)
            self.assertLessEqual(max(abs(s) for s in samples), ceiling, sound_id)
            self.assertLess(len(samples), mis.RATE // 4, f"{sound_id} is longer than a quarter second")

    def test_only_keeps_the_named_sounds_and_refuses_unknown_ids(self):
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(mis.main(["--out", folder, "--name", "Few", "--only", "9081,9005"]), 0)
            with open(os.path.join(folder, "Few.r"), encoding="latin-1") as source:
                resources = [line for line in source if line.startswith("resource")]
            self.assertEqual(len(resources), 2)
            self.assertIn("(9005,", resources[0])
            self.assertIn('file "Few/9081.wav"', resources[1])
            with self.assertRaises(SystemExit) as refused:
                mis.main(["--out", folder, "--only", "9005,1234"])
            self.assertIn("1234", str(refused.exception))


if __name__ == "__main__":
    unittest.main()
