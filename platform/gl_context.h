#pragma once
// The GL context of a window: pixel-format choice and description, context creation, making it
// current and the buffer swap. A window class with kClassOwnDC gives GL windows.
#include <cstdint>
#include <string_view>

namespace hxd {

struct PlatformWindow;
struct PlatformDC;
struct PlatformGLContext;

enum : uint32_t {
  kPfdDrawToWindow = 1u << 0,
  kPfdSupportOpenGL = 1u << 1,
  kPfdDoubleBuffer = 1u << 2,
  kPfdGenericFormat = 1u << 3,  // a software renderer without acceleration
  kPfdNeedPalette = 1u << 4,
  kPfdNeedSystemPalette = 1u << 5,
};
enum : uint8_t { kPfdTypeRGBA = 0, kPfdTypeColourIndex = 1 };
enum : uint8_t { kPfdMainPlane = 0 };

struct PixelFormatRequest {
  uint16_t size = 40;
  uint16_t version = 1;
  uint32_t flags = 0;
  uint8_t pixelType = kPfdTypeRGBA;
  uint8_t colourBits = 0;
  uint8_t redBits = 0, redShift = 0, greenBits = 0, greenShift = 0, blueBits = 0, blueShift = 0;
  uint8_t alphaBits = 0, alphaShift = 0;
  uint8_t accumBits = 0, accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0,
          accumAlphaBits = 0;
  uint8_t depthBits = 0;
  uint8_t stencilBits = 0;
  uint8_t auxBuffers = 0;
  uint8_t layerType = kPfdMainPlane;
  uint8_t reserved = 0;
  uint32_t layerMask = 0, visibleMask = 0, damageMask = 0;
};

struct PixelFormatDescription {
  uint32_t flags = 0;
  int colourBits = 0, redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
  int depthBits = 0, stencilBits = 0;
  char renderer[128] = {};  // GL_RENDERER of the format's driver
};

// The window's own device context (null for a window without kClassOwnDC).
PlatformDC* getDC(PlatformWindow* window);
void releaseDC(PlatformWindow* window, PlatformDC* dc);

// The best format for the request: a positive number, or 0 when the driver offers none.
int choosePixelFormat(PlatformDC* dc, const PixelFormatRequest& request);
bool describePixelFormat(PlatformDC* dc, int format, PixelFormatDescription& out);
bool setPixelFormat(PlatformDC* dc, int format, const PixelFormatRequest& request);
// The swap interval is set to adaptive vsync, else vsync, where the driver offers either.
PlatformGLContext* createGLContext(PlatformDC* dc);
// makeCurrent(nullptr, nullptr) leaves no context current.
bool makeCurrent(PlatformDC* dc, PlatformGLContext* context);
bool deleteGLContext(PlatformGLContext* context);
bool swapBuffers(PlatformDC* dc);

// Whether the swap waits for the display's refresh (adaptive where offered); false never waits.
// Needs a current context; false when the driver refuses.
bool setSwapInterval(bool vsync);

// Called in swapBuffers before the swap observer: the last step of each picture (bars around it,
// or a scaled copy of it), so that every swap in the program shows the finished picture. Null
// removes it.
using PresentHook = void (*)(void* user);
void setPresentHook(PresentHook hook, void* user);

// Called right before every swapBuffers, while the back buffer still holds the finished picture
// (screenshots of tools and tests). Null removes it.
using SwapObserver = void (*)(void* user);
void setSwapObserver(SwapObserver observer, void* user);

// Whether a GL_RENDERER string names a generic software renderer without acceleration. Mesa's
// llvmpipe is a compiled, multi-threaded rasterizer that runs the game at full speed and counts
// as accelerated; softpipe and the classic software rasterizers do not.
bool isGenericRenderer(std::string_view renderer);

}  // namespace hxd
