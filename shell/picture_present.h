#pragma once
// The last step of each picture before its swap: black bars around a picture that does not fill
// the window, or, for a picture drawn smaller than its place, a copy of it scaled up to fill it
// (through a texture copy of the back buffer, which OpenGL 1.1 offers). The GL state is left as
// it was, except that after a scaled copy the scissor is on the drawing's area, so the next
// frame's clear covers no more than it needs to.
namespace hxd {

struct PictureLayout;

// The texture the scaled copy goes through; a name no model or font takes.
constexpr unsigned kPresentTexture = 0x7ffffff0u;

// Needs a current context; does nothing for a layout that covers the drawable area in place.
// `again`: a repaint with no new frame drawn; the scaled copy shows the last picture once more.
void presentPicture(const PictureLayout& layout, int drawableWidth, int drawableHeight,
                    bool again = false);

}  // namespace hxd
