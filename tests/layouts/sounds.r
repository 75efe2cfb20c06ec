// Sounds for the sound channel and sound player tests.

// 8-bit mono: 20 ms of 1000 Hz at 8000 frames per second (160 samples).
resource 'snd ' (1700, "Short tone") { tone = 1000, milliseconds = 20, rate = 8000 }
// 16-bit mono: 10 ms of 500 Hz at 8000 frames per second (80 frames).
resource 'snd ' (1701, "Deep tone") { tone = 500, milliseconds = 10, rate = 8000, bits = 16 }
// A sound header said to lie far past the end of the resource.
resource 'snd ' (1702, "Damaged") raw { hex "0001 0001 0005 00000080 0001 8051 0000 00FFFF00" }
