#pragma once
// Draws the loaded scenes' canvases into a frame: canvases in sorting order, each tree in hierarchy
// order, with canvas-group alpha, masks (rectangular by clip, a mask sprite's alpha otherwise), images of
// every type, raw images, texts with shadows and outlines, and skeletal figures.
#include "engine/Math.h"
#include "engine/render/Raster.h"

namespace Engine::Render {

struct DrawCounts {
    int graphics = 0;  // graphics drawn
    int quads = 0;     // quads and triangle pairs handed to the rasteriser
};

DrawCounts DrawScene(Frame& frame, Color background);

}  // namespace Engine::Render
