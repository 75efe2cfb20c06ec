#include "renderer/TSunGlare.h"

TSunGlare* gSunGlare = nullptr;

TSunGlare::TSunGlare() = default;

TSunGlare::~TSunGlare() = default;
