"""The layer checker on small trees made for each case."""

import os
import tempfile
import unittest

import check_layers

ORDER = ["base", "middle", "left,right", "top"]


class LayerCheck(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as stream:
                stream.write(text)
        return root

    def test_includes_downward_and_within_a_folder_pass(self):
        root = self.tree({
            "base/A.h": "#pragma once\n",
            "middle/B.h": '#include "base/A.h"\n#include <vector>\n',
            "middle/B.cpp": '#include "B.h"\n#include "middle/B.h"\n',
            "top/C.cpp": '#include "left/L.h"\n#include "right/R.h"\n#include "base/A.h"\n',
            "left/L.h": '#include "middle/B.h"\n',
            "right/R.h": "",
        })
        self.assertEqual(check_layers.check(root, ORDER), [])

    def test_each_fault_is_named_with_file_and_line(self):
        root = self.tree({
            "base/A.h": '\n#include "middle/B.h"\n',
            "middle/B.h": "",
            "left/L.cpp": '#include "right/R.h"\n',
            "right/R.h": "",
            "top/T.cpp": '// comment\n  #  include "nowhere/X.h"\n',
        })
        faults = check_layers.check(root, ORDER)
        self.assertEqual(faults, [
            'base/A.h:2: includes "middle/B.h" from middle/, above base/',
            'left/L.cpp:1: includes "right/R.h" from right/, beside left/',
            'top/T.cpp:2: includes "nowhere/X.h", which is no file of a layer',
        ])

    def test_folders_outside_the_order_are_not_read(self):
        root = self.tree({
            "base/A.h": "",
            "tests/t.cpp": '#include "top/T.h"\n',
        })
        self.assertEqual(check_layers.check(root, ORDER), [])


if __name__ == "__main__":
    unittest.main()
