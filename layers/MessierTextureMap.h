// The one picture texture that every deep-sky object shares for its small
// pictures. Made once at start-up and kept for the whole run.
#pragma once

class TPictTexture;

void MakeMessierTextureMap();
// None before MakeMessierTextureMap.
TPictTexture* GetMessierTextureMap();
