#pragma once
// The game window's pixel format and its one GL context.
#include "platform/gl_context.h"

namespace hxd {

// 16-bit colour, 16-bit depth, double buffered, RGBA, drawn to the window with OpenGL.
PixelFormatRequest gamePixelFormat();

// Chooses and checks the format, makes the context current and sets the render state. Null on
// failure, after a message owned by the window. A generic software format ends the process with
// exit code -55 after its message.
PlatformGLContext* SetupPixelFormat(PlatformWindow* window, PlatformDC* dc);

// No context current; mainRC deleted, mainDC released; both null.
void releaseGlContext(PlatformWindow* window);

}  // namespace hxd
