"""Sounds ('snd '): WAV files and tones in the classic sampled-sound layout.

The layout is read back by a reader of our own, written from the published
description of the sampled-sound resource (format 1, standard and extended
sound headers), independent of the compiler's writer.
"""

import math
import os
import struct
import tempfile
import unittest

from rescomp_support import CompileErrorChecks, compile_text, data_of


def make_wave(samples, rate, channels, bits, tag=1, extra_chunk=b""):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + extra_chunk + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(samples)) + samples + (b"\0" if len(samples) % 2 else b"")
    return b"RIFF" + struct.pack("<I", len(body)) + body


def read_sound(data):
    """(rate, channels, bits, frame bytes) of a format 1 sound of one buffer command."""
    form, formats, synth, options, commands = struct.unpack(">3hIh", data[:12])
    assert (form, formats, synth, commands) == (1, 1, 5, 1), (form, formats, synth, commands)
    command, param1, offset = struct.unpack(">HhI", data[12:20])
    assert command == 0x8051 and param1 == 0
    header = data[offset:]
    pointer, second, fixed_rate, loop_start, loop_end, encoding, note = struct.unpack(">5I2B", header[:22])
    assert pointer == 0 and loop_start == 0 and loop_end == 0 and note == 60
    assert fixed_rate & 0xFFFF == 0
    if encoding == 0x00:
        assert options == 0x80
        return fixed_rate >> 16, 1, 8, header[22:22 + second]
    assert encoding == 0xFF
    frames = struct.unpack(">I", header[22:26])[0]
    exponent, mantissa = struct.unpack(">HQ", header[26:36])
    assert mantissa * 2.0 ** (exponent - 16383 - 63) == fixed_rate >> 16
    bits = struct.unpack(">h", header[48:50])[0]
    assert header[36:48] == bytes(12) and header[50:64] == bytes(14)
    assert options == (0xC0 if second == 2 else 0x80)
    return fixed_rate >> 16, second, bits, header[64:64 + frames * second * bits // 8]


class WaveFiles(CompileErrorChecks, unittest.TestCase):
    def compile_wave(self, wave, extra=""):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "s.wav"), "wb") as out:
                out.write(wave)
            path = os.path.join(folder, "sounds.r")
            return data_of(f"resource 'snd ' (1700) {{ wave = file \"s.wav\"{extra} }}", b"snd ", 1700, path)

    def test_eight_bit_mono_keeps_its_offset_binary_samples_in_a_standard_header(self):
        samples = bytes([0x80, 0xFF, 0x00, 0x7F, 0x81])
        data = self.compile_wave(make_wave(samples, 11025, 1, 8))
        self.assertEqual(read_sound(data), (11025, 1, 8, samples))
        self.assertEqual(len(data), 20 + 22 + 5)

    def test_sixteen_bit_stereo_is_stored_big_endian_in_an_extended_header(self):
        frames = struct.pack("<4h", 1, -2, 0x1234, -32768)
        data = self.compile_wave(make_wave(frames, 44100, 2, 16))
        self.assertEqual(read_sound(data), (44100, 2, 16, struct.pack(">4h", 1, -2, 0x1234, -32768)))

    def test_unknown_chunks_are_skipped_and_a_partial_last_frame_dropped(self):
        odd_chunk = b"LIST" + struct.pack("<I", 3) + b"abc\0"
        data = self.compile_wave(make_wave(struct.pack("<3h", 5, 6, 7), 8000, 2, 16, extra_chunk=odd_chunk))
        self.assertEqual(read_sound(data), (8000, 2, 16, struct.pack(">2h", 5, 6)))

    def test_faults_name_what_is_wrong(self):
        cases = [
            (make_wave(bytes(4), 8000, 1, 8, tag=3), "is compressed (format tag 3)"),
            (make_wave(bytes(6), 8000, 1, 24), "24-bit samples in 1 channels"),
            (make_wave(bytes(6), 8000, 3, 16), "16-bit samples in 3 channels"),
            (make_wave(bytes(4), 70000, 1, 8), "rate is 70000"),
            (b"RIFF\0\0\0\0AVI ", "not a RIFF WAVE file"),
            (make_wave(bytes(4), 8000, 1, 8)[:-3], "ends inside its 'data' chunk"),
            (b"RIFF" + struct.pack("<I", 4) + b"WAVE", "has no format chunk"),
        ]
        for wave, fragment in cases:
            with self.subTest(fragment=fragment):
                with tempfile.TemporaryDirectory() as folder:
                    with open(os.path.join(folder, "s.wav"), "wb") as out:
                        out.write(wave)
                    self.assertCompileError("resource 'snd ' (1) {\n wave = file \"s.wav\" }", 2, fragment,
                                            os.path.join(folder, "s.r"))


class Tones(CompileErrorChecks, unittest.TestCase):
    def test_an_eight_bit_tone_is_a_half_loud_sine_of_the_asked_length(self):
        data = data_of("resource 'snd ' (1) { tone = 1000, milliseconds = 10, rate = 8000 }", b"snd ", 1)
        rate, channels, bits, frames = read_sound(data)
        self.assertEqual((rate, channels, bits, len(frames)), (8000, 1, 8, 80))
        # 8 samples per period: 0, +45, +64, +45, 0, -45, -64, -45 around 0x80.
        self.assertEqual(list(frames[:8]), [128, 173, 192, 173, 128, 83, 64, 83])

    def test_a_sixteen_bit_tone_uses_the_extended_header(self):
        data = data_of("resource 'snd ' (1) { tone = 441, milliseconds = 20, bits = 16 }", b"snd ", 1)
        rate, channels, bits, frames = read_sound(data)
        self.assertEqual((rate, channels, bits, len(frames)), (22050, 1, 16, 2 * 441))
        peak = max(struct.unpack(f">{len(frames) // 2}h", frames))
        self.assertEqual(peak, round(0.5 * 32767 * math.sin(2 * math.pi * 441 * 12 / 22050)))

    def test_faults(self):
        cases = [
            ("resource 'snd ' (1) {\n milliseconds = 5 }", 1, "either wave"),
            ("resource 'snd ' (1) {\n tone = 440 }", 1, "a tone needs its length"),
            ("resource 'snd ' (1) { tone = 440, milliseconds = 5,\n bits = 12 }", 2, "8 or 16, not 12"),
            ("resource 'snd ' (1) {\n tone = 6000, milliseconds = 5, rate = 11025 }", 2,
             "the tone's frequency must be from 1 to 5512"),
            ("resource 'snd ' (1) { tone = 440,\n milliseconds = 0 }", 2, "the milliseconds must be from 1"),
            ("resource 'snd ' (1) { wave = hex \"00\",\n rate = 8000 }", 2, "'rate' describes a tone"),
        ]
        for text, line, fragment in cases:
            with self.subTest(fragment=fragment):
                self.assertCompileError(text, line, fragment)

    def test_both_kinds_at_once_are_refused(self):
        self.assertIn((b"snd ", 2), compile_text("resource 'snd ' (2) { tone = 5, milliseconds = 1 }"))
        self.assertCompileError("resource 'snd ' (1)\n { tone = 440, milliseconds = 5, wave = hex \"00\" }",
                                2, "not both")


if __name__ == "__main__":
    unittest.main()
