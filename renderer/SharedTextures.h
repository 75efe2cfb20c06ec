// The textures the whole program shares, made by the main routine before the
// application object and deleted after it: the comet tail, the artificial
// satellites and the Sun's glare.
#pragma once

class TPictTexture;

extern TPictTexture* gCometTailTexture;
extern TPictTexture* gSatteliteTexture;

// Makes the comet tail and satellite textures and gSunGlare; a texture that
// exists already is kept.
void MakeSharedTextures();
// Deletes the three and clears their pointers.
void DeleteSharedTextures();
