// The deep-sky objects' texts: their common names, the words of their
// labels and the names of their types.

resource 'STR#' (13000, "Deep-sky names") {
    "Crab Nebula",                          // 1
    "",                                     // 2
    "",                                     // 3
    "",                                     // 4
    "",                                     // 5
    "Butterfly Cluster",                    // 6
    "",                                     // 7
    "Lagoon Nebula",                        // 8
    "",                                     // 9
    "",                                     // 10
    "Wild Duck Cluster",                    // 11
    "",                                     // 12
    "Great Hercules Cluster",               // 13
    "",                                     // 14
    "",                                     // 15
    "Eagle Nebula",                         // 16
    "Omega Nebula",                         // 17
    "",                                     // 18
    "",                                     // 19
    "Trifid Nebula",                        // 20
    "",                                     // 21
    "",                                     // 22
    "",                                     // 23
    "Sagittarius Star Cloud",               // 24
    "",                                     // 25
    "",                                     // 26
    "Dumbbell Nebula",                      // 27
    "",                                     // 28
    "",                                     // 29
    "",                                     // 30
    "Andromeda Galaxy",                     // 31
    "",                                     // 32
    "Triangulum Galaxy",                    // 33
    "",                                     // 34
    "",                                     // 35
    "",                                     // 36
    "",                                     // 37
    "",                                     // 38
    "",                                     // 39
    "",                                     // 40
    "",                                     // 41
    "Orion Nebula",                         // 42
    "",                                     // 43
    "Beehive Cluster",                      // 44
    "Pleiades",                             // 45
    "",                                     // 46
    "",                                     // 47
    "",                                     // 48
    "",                                     // 49
    "",                                     // 50
    "Whirlpool Galaxy",                     // 51
    "",                                     // 52
    "",                                     // 53
    "",                                     // 54
    "",                                     // 55
    "",                                     // 56
    "Ring Nebula",                          // 57
    "",                                     // 58
    "",                                     // 59
    "",                                     // 60
    "",                                     // 61
    "",                                     // 62
    "Sunflower Galaxy",                     // 63
    "Black Eye Galaxy",                     // 64
    "",                                     // 65
    "",                                     // 66
    "",                                     // 67
    "",                                     // 68
    "",                                     // 69
    "",                                     // 70
    "",                                     // 71
    "",                                     // 72
    "",                                     // 73
    "",                                     // 74
    "",                                     // 75
    "Little Dumbbell Nebula",               // 76
    "",                                     // 77
    "",                                     // 78
    "",                                     // 79
    "",                                     // 80
    "",                                     // 81
    "Cigar Galaxy",                         // 82
    "Southern Pinwheel Galaxy",             // 83
    "",                                     // 84
    "",                                     // 85
    "",                                     // 86
    "",                                     // 87
    "",                                     // 88
    "",                                     // 89
    "",                                     // 90
    "",                                     // 91
    "",                                     // 92
    "",                                     // 93
    "",                                     // 94
    "",                                     // 95
    "",                                     // 96
    "Owl Nebula",                           // 97
    "",                                     // 98
    "",                                     // 99
    "",                                     // 100
    "Pinwheel Galaxy",                      // 101
    "",                                     // 102
    "",                                     // 103
    "Sombrero Galaxy",                      // 104
    "",                                     // 105
    "",                                     // 106
    "",                                     // 107
    "",                                     // 108
    "",                                     // 109
    "",                                     // 110
    " (",                                   // 111 before a common name
    ")",                                    // 112 after it
    "M",                                    // 113 before a number
}

resource 'STR#' (10045, "Deep-sky kinds") {
    "Supernova Remnant",                    // 1 by type + 1
    "Globular Cluster",                     // 2
    "Open Cluster",                         // 3
    "Deep-Sky Object",                      // 4 also any type not listed
    "Diffuse Nebula",                       // 5
    "Bright Nebula",                        // 6
    "Planetary Nebula",                     // 7
    "Galaxy",                               // 8
    "Double Star",                          // 9
}
