// The compression settings of movie recordings, chosen in a small modal
// dialog: the codec, the quality, the frames per second and the key-frame
// interval, beside a sample picture.
#pragma once

#include "renderer/MovieSettings.h"

constexpr SInt16 kMovieSettingsLayout = 3181;

// Shows the settings; true when the user pressed OK, with the choice in
// settings. Cancel, or a dialog that cannot be built, leaves them as they
// were and answers false.
Boolean RunMovieSettingsDialog(SMovieSettings& settings);
