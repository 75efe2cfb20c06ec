#include "renderer/TPictTexture.h"

TPictTexture::TPictTexture() = default;

TPictTexture::~TPictTexture() = default;
