// The pattern that covers the view from inside a solar-system body: a pixel
// pattern record of the one-bit kind (type 0, no handles) with sparse dots.
resource 'ppat' (10000, "Inside a body") raw {
    hex "0000 00000000 00000000 00000000 0000 00000000",
    hex "88 00 22 00 88 00 22 00"
}
