"""Sounds ('snd '): one sampled sound, from a WAV file or a described tone.

    resource 'snd ' (1700) { wave = file "sounds/chime.wav" }
    resource 'snd ' (1701) { tone = 880, milliseconds = 120 }
    resource 'snd ' (1702) { tone = 440, milliseconds = 60, rate = 11025, bits = 16 }

A WAV file must hold uncompressed PCM (format tag 1) of 8 or 16 bits, mono or
stereo, at 1 to 65535 frames per second. A tone is a sine at half of full
loudness; its rate is 22050 by default and its samples 8 bits by default.

Stored big-endian in the classic sampled-sound layout, format 1:

    offset  size
    0       2    format: 1
    2       2    number of data formats: 1
    4       2    data format: 5 (sampled sound)
    6       4    initialisation options: 0x80 mono, 0xC0 stereo
    10      2    number of commands: 1
    12      2    command: 0x8051 (buffer command; its second parameter is an
                 offset from the start of the resource)
    14      2    first parameter: 0
    16      4    second parameter: 20, the offset of the sound header
    20           the sound header

The sound header, for 8-bit mono samples (standard header, 22 bytes):

    0   4   sample pointer: 0 (the samples follow the header)
    4   4   number of bytes of samples
    8   4   rate: frames per second as unsigned 16.16
    12  4   loop start: 0
    16  4   loop end: 0
    20  1   encoding: 0 (standard)
    21  1   base note: 60
    22      the samples, one byte each, 0x80 silence (offset binary)

for 16-bit or stereo samples (extended header, 64 bytes):

    0   4   sample pointer: 0
    4   4   number of channels
    8   4   rate as unsigned 16.16
    12  4   loop start: 0
    16  4   loop end: 0
    20  1   encoding: 0xFF (extended)
    21  1   base note: 60
    22  4   number of frames
    26  10  rate as an 80-bit extended float
    36  12  three 0 words (markers, instruments, recording)
    48  2   bits per sample: 8 or 16
    50  14  zero (reserved)
    64      the frames, channels interleaved; 8-bit samples offset binary,
            16-bit samples signed big-endian
"""

import math
import struct

from .registry import encoder
from .values import Bytes, expect_number

FORMAT_ONE = 1
SAMPLED_SOUND = 5
INIT_MONO = 0x80
INIT_STEREO = 0xC0
BUFFER_COMMAND_AT_OFFSET = 0x8051
HEADER_OFFSET = 20
STANDARD_ENCODING = 0x00
EXTENDED_ENCODING = 0xFF
BASE_NOTE = 60

PCM_TAG = 1
RATE_RANGE = (1, 0xFFFF)
DEFAULT_TONE_RATE = 22050
LONGEST_TONE_MS = 60000
TONE_LOUDNESS = 0.5


def extended80(value):
    """A positive whole number as an 80-bit extended float, big-endian."""
    exponent = value.bit_length() - 1
    return struct.pack(">HQ", 16383 + exponent, value << (63 - exponent))


def sound_resource(rate, channels, bits, frames):
    """The whole resource for samples already in stored order (big-endian)."""
    head = struct.pack(">3hIh", FORMAT_ONE, 1, SAMPLED_SOUND,
                       INIT_STEREO if channels == 2 else INIT_MONO, 1)
    head += struct.pack(">HhI", BUFFER_COMMAND_AT_OFFSET, 0, HEADER_OFFSET)
    fixed_rate = rate << 16
    if bits == 8 and channels == 1:
        header = struct.pack(">5I2B", 0, len(frames), fixed_rate, 0, 0, STANDARD_ENCODING, BASE_NOTE)
    else:
        count = len(frames) // (channels * bits // 8)
        header = struct.pack(">5I2BI", 0, channels, fixed_rate, 0, 0, EXTENDED_ENCODING, BASE_NOTE, count)
        header += extended80(rate) + bytes(12) + struct.pack(">h", bits) + bytes(14)
    return head + header + frames


# --- WAV files ---------------------------------------------------------------

def _chunks(data, value):
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        value.fail("the wave file is not a RIFF WAVE file")
    position = 12
    while position + 8 <= len(data):
        kind, length = struct.unpack("<4sI", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if len(body) != length:
            value.fail(f"the wave file ends inside its '{kind.decode('latin-1')}' chunk")
        yield kind, body
        position += 8 + length + (length & 1)


def _read_wave(value):
    data = value.expect(Bytes, "the wave file (file \"name.wav\")").value
    form = samples = None
    for kind, body in _chunks(data, value):
        if kind == b"fmt " and form is None:
            if len(body) < 16:
                value.fail("the wave file's format chunk is shorter than 16 bytes")
            form = struct.unpack("<HHIIHH", body[:16])
        elif kind == b"data" and samples is None:
            samples = body
    if form is None or samples is None:
        value.fail("the wave file has no " + ("format" if form is None else "data") + " chunk")
    tag, channels, rate, _, block, bits = form
    if tag != PCM_TAG:
        value.fail(f"the wave file is compressed (format tag {tag}); save it as plain PCM")
    if bits not in (8, 16) or channels not in (1, 2):
        value.fail(f"the wave file has {bits}-bit samples in {channels} channels; "
                   "8 or 16 bits in 1 or 2 channels are read")
    if not RATE_RANGE[0] <= rate <= RATE_RANGE[1]:
        value.fail(f"the wave file's rate is {rate}; it must be from 1 to 65535")
    whole = len(samples) - len(samples) % (channels * bits // 8)
    samples = samples[:whole]
    if bits == 16:
        samples = b"".join(samples[i + 1:i + 2] + samples[i:i + 1] for i in range(0, len(samples), 2))
    return rate, channels, bits, samples


# --- Tones -------------------------------------------------------------------

def _tone(fields):
    rate = expect_number(fields["rate"], "the rate", *RATE_RANGE) if "rate" in fields else DEFAULT_TONE_RATE
    bits = expect_number(fields["bits"], "the bits", 8, 16) if "bits" in fields else 8
    if bits not in (8, 16):
        fields["bits"].fail(f"the bits are 8 or 16, not {bits}")
    frequency = expect_number(fields["tone"], "the tone's frequency", 1, rate // 2)
    milliseconds = expect_number(fields["milliseconds"], "the milliseconds", 1, LONGEST_TONE_MS)
    count = rate * milliseconds // 1000
    out = bytearray()
    for n in range(count):
        level = TONE_LOUDNESS * math.sin(2 * math.pi * frequency * n / rate)
        if bits == 8:
            out.append(0x80 + round(level * 127))
        else:
            out += struct.pack(">h", round(level * 32767))
    return rate, 1, bits, bytes(out)


@encoder("snd ")
def encode_sound(body):
    fields = body.fields(("wave", "tone", "milliseconds", "rate", "bits"))
    if ("wave" in fields) == ("tone" in fields):
        body.fail("give either wave = file \"name.wav\" or tone = frequency, not "
                  + ("both" if "wave" in fields else "neither"))
    if "wave" in fields:
        for extra in ("milliseconds", "rate", "bits"):
            if extra in fields:
                fields[extra].fail(f"'{extra}' describes a tone; a wave file carries its own")
        return sound_resource(*_read_wave(fields["wave"]))
    if "milliseconds" not in fields:
        body.fail("a tone needs its length: milliseconds = number")
    return sound_resource(*_tone(fields))
