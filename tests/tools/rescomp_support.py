"""Shared helpers of the resource compiler's tests."""

import os

import rescomp

TESTS = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(TESTS))
SOURCE = "sample.r"


def compile_text(text, path=SOURCE):
    """The encoded resources of a source text, keyed by (type, id)."""
    resources = rescomp.compile_declarations(rescomp.parse_text(text, path))
    return {(r.type_code, r.res_id): r.data for r in resources}


def data_of(text, type_code, res_id, path=SOURCE):
    return compile_text(text, path)[(type_code, res_id)]


class CompileErrorChecks:
    """Mix-in for unittest.TestCase: checks the place and wording of an error."""

    def assertCompileError(self, text, line, fragment, path=SOURCE):
        with self.assertRaises(rescomp.CompileError) as caught:
            compile_text(text, path)
        message = str(caught.exception)
        self.assertTrue(message.startswith(f"{path}:{line}: "), message)
        self.assertIn(fragment, message)
        return caught.exception
