#pragma once
// Label text for viewer sheets, rendered with FreeType from the system's DejaVu face when the
// library is available.
#include <cstdint>
#include <string>

namespace hxd::hxview {

struct Picture;

int drawLabelText(Picture& pic, int x, int y, const std::string& text, uint32_t rgb,
                  int pixelHeight);

}  // namespace hxd::hxview
