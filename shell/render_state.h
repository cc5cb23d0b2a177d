#pragma once
// The fixed GL state every drawing part of the game relies on, and the projection set on each
// size change of the window. Tools and GL tests use the same two calls to draw exactly as the
// game does.

namespace hxd {

constexpr double kFieldOfViewY = 80.0;
constexpr double kAspectRatio = 1.33;  // fixed, whatever the window's shape
constexpr double kNearPlane = 1.0;
constexpr double kFarPlane = 1500.0;
constexpr float kFogStart = 300.0f;
constexpr float kFogEnd = 800.0f;

struct PictureConfig;
struct PictureLayout;

// Needs a current context; run once right after it is made current.
void InitRenderState();
// Projection, model-view identity and the viewport for a client area of width x height. Until a
// picture configuration is set the picture fills the client area with the fixed aspect.
void updateProjection(int clientWidth, int clientHeight);

// How the picture sits in the window (shell/picture_layout.h); takes effect at the next
// updateProjection.
void setPictureConfig(const PictureConfig& config);
// The layout the last updateProjection set, and the drawable size it was set for.
const PictureLayout& currentPictureLayout();
void currentDrawableSize(int& width, int& height);

}  // namespace hxd
