#pragma once
// Sizes of the menu's backdrops and of the level carousel.
namespace hxd::contentgen {

constexpr float kMenuOuterRadius = 1200.0f;  // inside the far plane (1500)
constexpr float kMenuInnerRadius = 900.0f;
constexpr int kMenuInnerFrames = 8;  // the inner backdrop's texture frames, looped

// The carousel: ten pictures on a decagon round the turning axis. Its centre is 340 units from
// the eye, so the front picture stands 186 units away, between the level line and the buttons.
constexpr float kCarouselRadius = 154.0f;
constexpr float kCarouselPictureWidth = 100.0f;  // one side of the decagon: 2 x 154 x tan 18
constexpr float kCarouselPictureHeight = 75.0f;
constexpr float kCarouselOverlayGap = 1.5f;  // the overlay's frames stand in front of the pictures

}  // namespace hxd::contentgen
