#pragma once
// The menu front end. Placeholder: the shell relies on enter(), frame() and leave().

namespace hxd {

class FrontEnd {
 public:
  void enter();
  void frame(bool up, bool down, bool select);
  void leave();
  bool loaded = false;
};

extern FrontEnd frontEnd;

}  // namespace hxd
